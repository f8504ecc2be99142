#pragma once

#include <QByteArrayList>

// The rows of the parts fixture's function `named`: names that CMake's list
// rules would split, join or escape ("[", "]", "\", ";"), that its bracket
// and quoted arguments would end or expand, quotes, spaces at both ends, a
// ":" after the first character (Qt Test reads "function:row" up to the
// first one) and UTF-8 beyond ASCII.
inline QByteArrayList partsFixtureRows()
{
    return {
        "open [bracket",
        "close] bracket",
        "ends in a backslash\\",
        "semi;colons;",
        "escaped \\; and [;] nested",
        "quotes \"double\" and 'single'",
        " spaces around ",
        "closes ]==] a bracket argument",
        "${NAME} $ENV{HOME} $<1:x> @AT@ # hash",
        "non-ASCII: Grüße, ключ, 鍵",
    };
}
