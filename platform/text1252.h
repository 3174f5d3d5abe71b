// The game stores and draws text in the Windows-1252 character set; the outside world
// speaks UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The code point of one Windows-1252 byte (the five unassigned bytes map to themselves).
uint32_t CodePoint1252(unsigned char c);
// The code points of UTF-8 text.
std::vector<uint32_t> Utf8CodePoints(const std::string& utf8);
// UTF-8 to Windows-1252; characters outside it are left out.
std::string Utf8To1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& text);
// One character of the Basic Multilingual Plane as UTF-8.
std::string Utf8Of(uint32_t codePoint);
