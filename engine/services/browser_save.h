#pragma once
// The settings store in a browser (the web build alone). Its SQLite file
// lives in the page's memory; the page's storage keeps it as two copies
// (engine/services/store_copy.h). A commit of the file writes the whole of
// it to both before the commit returns as done: localStorage at once (it
// survives a crash of the tab), IndexedDB as one record whose transaction
// completes a moment later (it survives a crash of the browser from then
// on). The page provides the storage as Module.browserSave, and exports
// and imports the save through the functions of browser_save_web.cpp
// (app/web/page.js).
#include <string>

namespace eng::browser {

// Makes the store file at path one the page keeps, before any store opens
// it: the newer whole copy becomes the file, and every commit of it from now
// on is copied. False with one line in error when a copy is damaged;
// nothing is written then.
bool keepStoreInPage(const std::string& path, std::string* error);

}  // namespace eng::browser
