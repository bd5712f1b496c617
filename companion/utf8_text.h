#pragma once
// The library's texts are UTF-8. Text read from files is not always: old
// files hold Windows-1252 ("Müller" as the byte 0xFC), and a fixed-width
// field can cut a UTF-8 character in two. These helpers make any such text
// valid UTF-8, so that a server set to utf8mb4 never refuses a record for its
// bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace morv8 {

// True when the text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The length of the longest prefix of at most `maxBytes` bytes that does not
// end inside a UTF-8 character. Bytes that do not form UTF-8 characters
// (Windows-1252 text) count one each and are never backed over.
std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes);

// The text read as Windows-1252, in UTF-8. The five bytes 1252 leaves
// undefined become the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view text);

// The text as it can be stored: valid UTF-8 stays as it is; anything else is
// taken as Windows-1252 and converted. With `mayBeCut` (a fixed-width field
// filled to its width), UTF-8 whose only flaw is a last character cut short
// loses that partial character instead: "Caf\xE9" on its own is 1252 "Café",
// but a full field ending in the first byte of "é" was cut by its width.
std::string StorableText(std::string_view text, bool mayBeCut = false);

// UTF-16 bytes (without their byte-order mark) in UTF-8; a lone surrogate
// or a dangling last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian);

}  // namespace morv8
