#pragma once
// The genre names of ID3v1 tags, in code order, as the program shows and compares them.

#include <QString>

namespace genres {

// The 148 names of codes 0..147, separated by "|". The tag editors split it into their lists.
extern const char* const GENRE_LIST;

// The name of a genre code; empty for codes without a name (148..255, or outside 0..255).
QString genreName(int code);

}  // namespace genres
