#pragma once
// Text for the metafile's font records: the Windows 1250 code page (Central
// European), which holds the Polish letters.
#include <cstdint>

// The Windows 1250 byte of a Unicode code point; '?' for one the code page
// does not hold.
std::uint8_t cp1250Byte(char32_t codePoint);
