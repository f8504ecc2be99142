// JSON of the test server kit's state files as the Python stand-ins write
// them (kitlib.dumps: json.dumps with sorted keys, ASCII only, one line), and
// such a file read and written under its lock as kitlib.LockedJson does.

#pragma once

#include "kitprogram.h"

#include <algorithm>
#include <charconv>

namespace kit {

// A JSON value of the stand-in's state file (which kitlib.dumps writes).
struct Json
{
    // A default Json is null. The parser relies on this, as it leaves the type untouched for a
    // null.
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    std::string text; // a string's value, a number's or true/false as written
    // items is used by arrays and members by objects. members keeps the order of insertion or of
    // the file and may hold a key twice; sorting happens only on writing.
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    // Returns the first pair with that name, or nullptr, which is also the answer for a value that
    // is not an object.
    const Json *member(const std::string &name) const
    {
        for (const auto &[key, value] : members) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
    // The pointer leads into members, so it holds only until a member is added or erased.
    Json *member(const std::string &name)
    {
        for (auto &[key, value] : members) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
    // Removes all pairs with that name and does nothing when there is none. Pointers obtained from
    // member() must be looked up again afterwards.
    void erase(const std::string &name)
    {
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const auto &member) { return member.first == name; }),
                      members.end());
    }
    // Gives an empty text for a missing member and for one of another type, so use member() where
    // the difference matters.
    std::string string(const std::string &name) const
    {
        const Json *value = member(name);
        return value && value->type == Type::String ? value->text : std::string();
    }
};

// A recursive descent parser for one JSON text. Its methods share the cursor m_at and report
// failure by returning false, after which neither the cursor nor the partly filled value is of
// use.
class JsonParser
{
public:
    // Keeps a reference only, so text must outlive the parser and stay unchanged while it runs.
    explicit JsonParser(const std::string &text) : m_text(text) {}

    // Expects a fresh value. Only blanks may follow the JSON value: "{} x" is refused although the
    // object itself parses.
    bool parse(Json &value)
    {
        if (!parseValue(value, 0))
            return false;
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    void skipBlanks()
    {
        // strchr also finds the terminating NUL of its list, so a NUL byte in the text has to be
        // excluded by hand. The number scan in parseValue needs the same test.
        while (m_at < m_text.size() && std::strchr(" \t\r\n", m_text[m_at]) && m_text[m_at] != '\0')
            ++m_at;
    }

    // Moves the cursor only on a match, so that the caller can try the next word at the same
    // place. What follows the word is not looked at here: in "truex" the x makes the caller fail.
    bool literal(const char *word)
    {
        const size_t length = std::strlen(word);
        if (m_text.compare(m_at, length, word) != 0)
            return false;
        m_at += length;
        return true;
    }

    // Splits the code point into groups of six bits behind a lead byte. 0xE9 takes two bytes: 0xC0
    // | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
    static void appendUtf8(std::string &out, unsigned long code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool hex4(unsigned long &code)
    {
        if (m_at + 4 > m_text.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned long>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned long>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned long>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Reads keys as well as values. Bytes other than a quote or backslash are copied as they are,
    // so UTF-8 passes through unchanged; a text that ends before the closing quote fails.
    bool parseString(std::string &out)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned long code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && m_text.compare(m_at, 2, "\\u") == 0) {
                    m_at += 2;
                    unsigned long low = 0;
                    if (!hex4(low) || low < 0xDC00 || low >= 0xE000)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code < 0xE000) {
                    return false; // a lone surrogate: not text this program passes on
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // After an element of an object or array: true with more set when a
    // comma follows, true at the closing character, false otherwise.
    bool afterElement(char close, bool &more)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c != ',' && c != close)
            return false;
        ++m_at;
        more = c == ',';
        return true;
    }

    // Needs a fresh value, since elements are appended to what is there. depth is 0 for the
    // outermost value; beyond 64 parsing fails, which bounds the recursion.
    bool parseValue(Json &value, int depth)
    {
        if (depth > 64)
            return false;
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{') {
            value.type = Json::Type::Object;
            ++m_at;
            skipBlanks();
            // The empty object is handled before the loop, because the loop insists on a key. For
            // the same reason a comma before the closing brace fails.
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            for (;;) {
                skipBlanks();
                std::string key;
                if (!parseString(key))
                    return false;
                skipBlanks();
                if (m_at >= m_text.size() || m_text[m_at++] != ':')
                    return false;
                Json member;
                if (!parseValue(member, depth + 1))
                    return false;
                // A repeated key is kept as a second pair, of which member() finds the first.
                value.members.emplace_back(std::move(key), std::move(member));
                bool more = false;
                if (!afterElement('}', more))
                    return false;
                if (!more)
                    return true;
            }
        }
        if (c == '[') {
            value.type = Json::Type::Array;
            ++m_at;
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            for (;;) {
                Json item;
                // After a comma a value must follow: in "[1,]" the closing bracket starts no
                // value, so the parse fails.
                if (!parseValue(item, depth + 1))
                    return false;
                value.items.push_back(std::move(item));
                bool more = false;
                if (!afterElement(']', more))
                    return false;
                if (!more)
                    return true;
            }
        }
        if (c == '"') {
            value.type = Json::Type::String;
            return parseString(value.text);
        }
        for (const char *word : {"true", "false"}) {
            if (literal(word)) {
                value.type = Json::Type::Bool;
                value.text = word;
                return true;
            }
        }
        if (literal("null"))
            return true;
        // A number is kept as the characters found, so it is written back unchanged: 1.50 stays
        // 1.50 and does not become 1.5.
        const size_t start = m_at;
        while (m_at < m_text.size() && std::strchr("+-0123456789.eE", m_text[m_at]) && m_text[m_at] != '\0')
            ++m_at;
        if (m_at == start)
            return false;
        value.type = Json::Type::Number;
        value.text = m_text.substr(start, m_at - start);
        return true;
    }

    const std::string &m_text;
    size_t m_at = 0;
};

// A JSON string as kitlib.dumps writes it.
inline std::string dumpsText(const std::string &text)
{
    return jsonText(text, kit::JsonEscapes::Dumps);
}

// The state as kitlib.dumps writes it (json.dumps with sorted keys, one line).
inline void dumpJson(const Json &value, std::string &out)
{
    // Appends to out, so nested values build up one text. Booleans and numbers are written from
    // their text as it is, which must therefore already be valid JSON.
    switch (value.type) {
    case Json::Type::Null: out += "null"; return;
    case Json::Type::Bool:
    case Json::Type::Number: out += value.text; return;
    case Json::Type::String: out += dumpsText(value.text); return;
    case Json::Type::Array:
        out += '[';
        for (size_t i = 0; i < value.items.size(); ++i) {
            if (i)
                out += ", ";
            dumpJson(value.items[i], out);
        }
        out += ']';
        return;
    case Json::Type::Object: {
        // Sorts pointers, so the value keeps its own order and no subtree is copied. Byte order of
        // UTF-8 equals code point order, which is how Python sorts its keys.
        std::vector<const std::pair<std::string, Json> *> members;
        for (const auto &member : value.members)
            members.push_back(&member);
        std::stable_sort(members.begin(), members.end(),
                         [](const auto *a, const auto *b) { return a->first < b->first; });
        out += '{';
        for (size_t i = 0; i < members.size(); ++i) {
            if (i)
                out += ", ";
            out += dumpsText(members[i]->first);
            out += ": ";
            dumpJson(members[i]->second, out);
        }
        out += '}';
        return;
    }
    }
}

// Takes the plain text; escaping is done on writing, so text escaped beforehand would be escaped
// twice.
inline Json jsonString(const std::string &text)
{
    Json value;
    value.type = Json::Type::String;
    value.text = text;
    return value;
}

inline Json jsonNumber(double number)
{
    // to_chars gives the shortest digits that read back as the same double, whatever the locale.
    // 5.0 comes out as "5" and gets ".0" below, while 0.25 stays as it is.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    Json value;
    value.type = Json::Type::Number;
    value.text = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
    // A float as Python writes it (time.time()).
    if (value.text.find_first_of(".e") == std::string::npos)
        value.text += ".0";
    return value;
}

// A whole number, as Python writes an int.
inline Json jsonInteger(long number)
{
    // No ".0" is added, so Python reads the number back as an int and not as a float.
    Json value;
    value.type = Json::Type::Number;
    value.text = std::to_string(number);
    return value;
}

inline Json jsonBool(bool yes)
{
    Json value;
    value.type = Json::Type::Bool;
    // Exactly these two words: dumpJson writes them unchanged, and code that tests a flag compares
    // with "true".
    value.text = yes ? "true" : "false";
    return value;
}

// Meant for an empty object or array. A Bool or Number made this way has no text, and dumpJson
// would write nothing for it.
inline Json jsonOf(Json::Type type)
{
    Json value;
    value.type = type;
    return value;
}

// Only ever sets ok to false, so the caller starts it as true and can check once after reading
// several numbers.
inline double numberOf(const Json *value, bool &ok)
{
    if (!value || value->type != Json::Type::Number) {
        ok = false;
        return 0;
    }
    return std::strtod(value->text.c_str(), nullptr);
}

// A JSON state file read, and written back, under an exclusive lock on
// <file>.lock (held until this ends), as kitlib.LockedJson does.
class LockedJson
{
public:
    // What a missing or unreadable file is: left alone (read() is false,
    // nothing is written), or the given default (as the stand-ins start one).
    enum class Missing { LeaveAlone, StartWithDefault };

    LockedJson(std::string path, Missing missing, const std::string &defaultText = "{}")
        : m_path(std::move(path))
    {
        // With LeaveAlone the lock file is not created either, so a missing one already makes
        // read() false. With StartWithDefault the last folder of the path is made as well, but not
        // its parents.
        const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | (missing == Missing::LeaveAlone ? 0 : O_CREAT);
        if (missing == Missing::StartWithDefault)
            ::mkdir(dirName(m_path).c_str(), 0777);
        // The lock lies on a file of its own because save() replaces the state file: a lock on
        // that one would stay with the old file, and the next program would lock the new one.
        m_lock = ::open((m_path + ".lock").c_str(), flags, 0666);
        if (m_lock < 0)
            return;
        ::flock(m_lock, LOCK_EX);
        // Read only once the lock is held, so the data cannot be older than another holder's last
        // save.
        m_read = readWholeFile(m_path, m_text) && JsonParser(m_text).parse(data);
        if (!m_read) {
            m_text.clear();
            // Drops what a failed parse left behind. A file that exists but does not parse also
            // gets the default here, and the next save() replaces it.
            data = Json();
            if (missing == Missing::StartWithDefault)
                m_read = JsonParser(defaultText).parse(data);
            m_fresh = true;
        }
    }
    ~LockedJson()
    {
        // Closing the descriptor releases the lock. Nothing is saved here, so changes to data are
        // lost without a call of save().
        if (m_lock >= 0)
            ::close(m_lock);
    }
    // A copy would close the same descriptor a second time and release the lock early.
    LockedJson(const LockedJson &) = delete;
    LockedJson &operator=(const LockedJson &) = delete;

    bool read() const { return m_read; }

    // Writes the data back (a whole new file in its place), unless the file
    // already holds it.
    bool save()
    {
        // Without a successful read or a default there is nothing to write, so a file that was to
        // be left alone stays as it is.
        if (!m_read)
            return false;
        std::string text;
        dumpJson(data, text);
        text += '\n';
        if (text == m_text && !m_fresh)
            return true;
        // Written beside the target and then renamed over it, so a reader without the lock sees
        // either the old file or the whole new one. The lock keeps two writers off this one name.
        const std::string next = m_path + ".new";
        const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        // A short write counts as a failure and leaves the old file in place; the next save
        // truncates the leftover.
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (!written || ::rename(next.c_str(), m_path.c_str()) != 0)
            return false;
        // Remembers what the file now holds, so a second save() of the same data writes nothing.
        m_text = text;
        m_fresh = false;
        return true;
    }

    // Changed in place by the caller between read() and save().
    Json data;

private:
    std::string m_path;
    // The file's text as last read or written, which save() compares with the new text.
    std::string m_text;
    int m_lock = -1;
    bool m_read = false;
    bool m_fresh = false;
};

} // namespace kit
