#pragma once
// Every built-in action.
#include "engine/core/action.h"
#include "engine/core/actions_basic.h"
#include "engine/core/actions_composite.h"
#include "engine/core/actions_instant.h"
