#pragma once
// Small services every screen uses: the storage codec, text conversion and
// the game's random numbers.
#include <cstddef>
#include <string>

class KLBaseTools {
 public:
  // Base64 (standard alphabet, "=" padding, no line breaks) of length bytes.
  static std::string vodoSaveData(const char* bytes, size_t length);
  // Base64 decoding up to the first "=" or non-alphabet character; a final
  // partial group of k characters gives k - 1 bytes.
  static std::string vodoParseData(const std::string& text);
  // True for the 64 characters of the alphabet.
  static bool baseData(unsigned char c);

  // Converts GBK (GB2312) text to UTF-8 in place: 0 on success; -1 on
  // failure, leaving the text as it was.
  static int GBKToUTF8(std::string& text);

  // Seeds the generator with the milliseconds of the wall clock, or with the
  // fixed seed when one is set (eng::rng::setFixedSeed).
  static void setTimeSrand();
  // Uniform integer from low to high inclusive.
  static int getRand(int low, int high);

  static std::string getIntToString(int value);

  // Installs the texture-decryption key in the engine.
  static void setZipKeyValue();
};
