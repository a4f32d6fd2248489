// Two small text-file routines, used for the debug file and the PBEM path log. Names are
// resolved under the game root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Creates the file or empties it. False when it cannot be written.
bool CreateEmptyFile(std::string_view path);

// Formats at most 119 characters (longer output is cut) and appends them to the file without a
// NUL; nothing is written when the file cannot be opened.
void AppendTextToFile(std::string_view path, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The pieces a line reader with room for `pieceLength` characters returns: each line up to and
// with its line end ("\n"), a longer line cut into pieces of `pieceLength` characters. At most
// `maxPieces`; a missing file gives none.
std::vector<std::string> ReadLinePieces(std::string_view path, std::size_t pieceLength,
                                        std::size_t maxPieces);
// The same pieces cut from text already in memory (the file reader above ends here).
std::vector<std::string> SplitLinePieces(std::string_view text, std::size_t pieceLength,
                                         std::size_t maxPieces);
