#include "server/scripts/scriptvars.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

// How free text is inserted into a shell script.
//
// The substitution reads the script once, from left to right, and keeps
// track of the shell's quoting at the current place: plain code, a
// single-quoted or double-quoted string, a backtick command, a comment, or
// the body of a here-document (with an unquoted or a quoted delimiter). It
// learns a here-document's delimiter from its "<<" operator and ends the body
// at the line that holds only the delimiter. At each variable it inserts the
// value in the form that the place reads back as exactly that text:
//
//   plain code            'value' (a ' inside becomes '\'')
//   '...'                 value with ' written as '\''
//   "..."                 value with \ " $ and ` preceded by a backslash
//   unquoted here-doc     value with \ $ and ` preceded by a backslash
//   quoted here-doc,      value as it is
//   comment
//
// Line breaks cannot be held by a here-document line or a comment (they
// would end the line, and a line holding only the delimiter would end the
// document), so free text with a line break is refused there; a Text value
// never holds one anyway. A string that follows the word "-c" is shell code
// that another shell reads again, and a backtick command unescapes once
// more: free text is refused in both (and as the "-c" word itself, and
// anywhere in an eval command); scripts pass such values as arguments
// instead (sh -c '... "$1" ...' sh $VALUE). Checked typed values
// and fixed values hold no character that any of these places treats
// specially and go in unchanged.
//
// A script that is sent command by command (ScriptTarget::ShellCommands) is
// split at its line breaks before the shell sees it, so there no value may
// hold one, whatever its place.
//
// Values are not searched again after insertion, so a value that holds
// "$OTHER_NAME", "$(...)" or a quote cannot start another substitution.

namespace tessaro {

namespace {

enum class Place { Code, SingleQuoted, DoubleQuoted, Backtick, Comment, HereDoc, QuotedHereDoc };

struct Frame
{
    Place place = Place::Code;
    // Text that a further shell reads as code (a "-c" argument, and all
    // that is nested inside it).
    bool reparsed = false;
    // A code frame opened by "$(": ends at its matching ")".
    bool commandSubstitution = false;
    int parenDepth = 0;
    // For here-documents.
    QString delimiter;
    bool stripTabs = false;
};

struct PendingHereDoc
{
    QString delimiter;
    bool quoted = false;
    bool stripTabs = false;
};

bool isDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isDecimalUpTo(const QString &text, qint64 maximum, qint64 minimum = 0)
{
    if (!isDecimal(text) || text.size() > 10)
        return false;
    const qint64 value = text.toLongLong();
    return value >= minimum && value <= maximum;
}

bool isIpv4(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    return std::all_of(parts.cbegin(), parts.cend(),
                       [](const QString &part) { return part.size() <= 3 && isDecimalUpTo(part, 255); });
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

QString singleQuotedBody(const QString &value)
{
    QString out = value;
    out.replace(u'\'', QStringLiteral("'\\''"));
    return out;
}

QString backslashed(const QString &value, QStringView specials)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (specials.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

bool isFreeText(ScriptValueKind kind)
{
    return kind == ScriptValueKind::Text || kind == ScriptValueKind::MultiLineText;
}

QString placeName(Place place)
{
    switch (place) {
    case Place::Code:
        return QStringLiteral("shell code");
    case Place::SingleQuoted:
        return QStringLiteral("a single-quoted string");
    case Place::DoubleQuoted:
        return QStringLiteral("a double-quoted string");
    case Place::Backtick:
        return QStringLiteral("a backtick command");
    case Place::Comment:
        return QStringLiteral("a comment");
    case Place::HereDoc:
    case Place::QuotedHereDoc:
        return QStringLiteral("a here-document");
    }
    return {};
}

class Substituter
{
public:
    Substituter(const QString &text, const ScriptVars &vars, ScriptTarget target)
        : m_text(text), m_vars(vars), m_target(target)
    {
        m_order.reserve(vars.size());
        for (qsizetype i = 0; i < vars.size(); ++i) {
            if (vars.at(i).name.isEmpty())
                continue;
            m_order.append(i);
            m_firstChars.insert(vars.at(i).name.at(0));
        }
        std::stable_sort(m_order.begin(), m_order.end(), [&vars](qsizetype a, qsizetype b) {
            return vars.at(a).name.size() > vars.at(b).name.size();
        });
        m_stack.append(Frame{});
    }

    ScriptSubstitution run()
    {
        ScriptSubstitution result;
        m_out.reserve(m_text.size() + m_text.size() / 4);
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n && m_error.isEmpty()) {
            Frame &frame = m_stack.last();
            const bool inHereDoc = frame.place == Place::HereDoc || frame.place == Place::QuotedHereDoc;
            if (inHereDoc && m_atLineStart) {
                m_atLineStart = false;
                qsizetype end = m_text.indexOf(u'\n', i);
                if (end < 0)
                    end = n;
                QStringView line = QStringView(m_text).sliced(i, end - i);
                if (line.endsWith(u'\r'))
                    line.chop(1);
                if (frame.stripTabs) {
                    while (line.startsWith(u'\t'))
                        line = line.sliced(1);
                }
                if (line == frame.delimiter) {
                    m_out += QStringView(m_text).sliced(i, end - i);
                    i = end;
                    m_stack.removeLast();
                    continue;
                }
            }
            if (m_firstChars.contains(m_text.at(i))) {
                if (const qsizetype index = matchAt(i); index >= 0) {
                    insert(m_vars.at(index), m_stack.last());
                    i += m_vars.at(index).name.size();
                    m_wordStarted = true;
                    continue;
                }
            }
            if (m_target == ScriptTarget::PlainText) {
                m_out += m_text.at(i++);
                continue;
            }
            i = step(i);
        }
        if (!m_error.isEmpty()) {
            result.errorCode = ErrorCode::InternalError;
            result.variable = m_errorVariable;
            result.errorMessage = m_error;
            return result;
        }
        result.text = m_out;
        result.secretTexts = m_secretTexts;
        return result;
    }

private:
    qsizetype matchAt(qsizetype i) const
    {
        const QStringView rest = QStringView(m_text).sliced(i);
        for (const qsizetype index : m_order) {
            if (rest.startsWith(m_vars.at(index).name))
                return index;
        }
        return -1;
    }

    void refuse(const ScriptVar &var, const QString &why)
    {
        m_errorVariable = var.name;
        m_error = QStringLiteral("%1 cannot be inserted: %2").arg(var.name, why);
    }

    void insert(const ScriptVar &var, const Frame &frame)
    {
        QString inserted;
        if (m_target == ScriptTarget::ShellCommands && hasLineBreak(var.value)) {
            refuse(var, QStringLiteral("a line break in a script that is sent line by line"));
            return;
        }
        if (!isFreeText(var.kind) || m_target == ScriptTarget::PlainText) {
            inserted = var.value;
        } else if (frame.reparsed || frame.place == Place::Backtick ||
                   (frame.place == Place::Code &&
                    ((!m_wordStarted && m_previousWord == QLatin1String("-c")) ||
                     m_commandWord == QLatin1String("eval")))) {
            refuse(var, QStringLiteral("free text in %1 that the shell reads as code again")
                            .arg(placeName(frame.place)));
            return;
        } else {
            switch (frame.place) {
            case Place::Code:
                inserted = shellQuoted(var.value);
                break;
            case Place::SingleQuoted:
                inserted = singleQuotedBody(var.value);
                break;
            case Place::DoubleQuoted:
                inserted = backslashed(var.value, u"\\\"$`");
                break;
            case Place::HereDoc:
            case Place::Comment:
            case Place::QuotedHereDoc:
                if (hasLineBreak(var.value)) {
                    refuse(var, QStringLiteral("a line break in %1").arg(placeName(frame.place)));
                    return;
                }
                inserted = frame.place == Place::HereDoc ? backslashed(var.value, u"\\$`") : var.value;
                break;
            case Place::Backtick:
                break;
            }
        }
        if (var.secret && !inserted.isEmpty() && !m_secretTexts.contains(inserted))
            m_secretTexts.append(inserted);
        m_out += inserted;
    }

    void push(Place place, bool reparsed = false)
    {
        Frame frame;
        frame.place = place;
        frame.reparsed = reparsed || m_stack.last().reparsed;
        m_stack.append(frame);
    }

    void endWord(bool endsCommand)
    {
        if (m_wordStarted) {
            m_previousWord = m_currentWord;
            if (m_wordsInCommand++ == 0)
                m_commandWord = m_currentWord;
        }
        if (endsCommand) {
            m_previousWord.clear();
            m_commandWord.clear();
            m_wordsInCommand = 0;
        }
        m_currentWord.clear();
        m_wordStarted = false;
    }

    // Reads a "<<" operator at i (code place) and returns the index after
    // its delimiter word.
    qsizetype readHereDocOperator(qsizetype i)
    {
        const qsizetype n = m_text.size();
        qsizetype j = i + 2;
        PendingHereDoc pending;
        if (j < n && m_text.at(j) == u'-') {
            pending.stripTabs = true;
            ++j;
        }
        while (j < n && (m_text.at(j) == u' ' || m_text.at(j) == u'\t'))
            ++j;
        static const QString stops = QStringLiteral(";|&<>()\n\r \t");
        while (j < n && !stops.contains(m_text.at(j))) {
            const QChar c = m_text.at(j);
            if (c == u'\'' || c == u'"') {
                pending.quoted = true;
                const qsizetype close = m_text.indexOf(c, j + 1);
                const qsizetype end = close < 0 ? n : close;
                pending.delimiter += QStringView(m_text).sliced(j + 1, end - j - 1);
                j = close < 0 ? n : close + 1;
                continue;
            }
            if (c == u'\\') {
                pending.quoted = true;
                if (j + 1 < n)
                    pending.delimiter += m_text.at(j + 1);
                j += 2;
                continue;
            }
            pending.delimiter += c;
            ++j;
        }
        m_out += QStringView(m_text).sliced(i, qMin(j, n) - i);
        if (!pending.delimiter.isEmpty())
            m_pendingHereDocs.append(pending);
        return qMin(j, n);
    }

    void startPendingHereDocs()
    {
        for (auto it = m_pendingHereDocs.crbegin(); it != m_pendingHereDocs.crend(); ++it) {
            Frame frame;
            frame.place = it->quoted ? Place::QuotedHereDoc : Place::HereDoc;
            frame.reparsed = m_stack.last().reparsed;
            frame.delimiter = it->delimiter;
            frame.stripTabs = it->stripTabs;
            m_stack.append(frame);
        }
        m_pendingHereDocs.clear();
        m_atLineStart = true;
    }

    // Copies the character at i (with what belongs to it) and follows the
    // quoting; returns the next index.
    qsizetype step(qsizetype i)
    {
        const qsizetype n = m_text.size();
        const QChar c = m_text.at(i);
        const QChar next = i + 1 < n ? m_text.at(i + 1) : QChar();
        Frame &frame = m_stack.last();
        switch (frame.place) {
        case Place::Code:
            if (c == u'\\') {
                m_out += QStringView(m_text).sliced(i, qMin<qsizetype>(2, n - i));
                m_wordStarted = true;
                return i + 2;
            }
            if (c == u'\'' || c == u'"') {
                const bool reparsed = !m_wordStarted && m_previousWord == QLatin1String("-c");
                m_wordStarted = true;
                m_out += c;
                push(c == u'\'' ? Place::SingleQuoted : Place::DoubleQuoted, reparsed);
                return i + 1;
            }
            if (c == u'`') {
                m_wordStarted = true;
                m_out += c;
                push(Place::Backtick);
                return i + 1;
            }
            if (c == u'#' && !m_wordStarted) {
                m_out += c;
                push(Place::Comment);
                return i + 1;
            }
            if (c == u'$' && next == u'(') {
                m_wordStarted = true;
                m_out += QStringLiteral("$(");
                push(Place::Code);
                m_stack.last().commandSubstitution = true;
                m_stack.last().parenDepth = 1;
                endWord(true);
                return i + 2;
            }
            if (c == u'<' && next == u'<' && !(i + 2 < n && m_text.at(i + 2) == u'<')) {
                endWord(false);
                return readHereDocOperator(i);
            }
            if (c == u'(' && frame.commandSubstitution)
                ++frame.parenDepth;
            if (c == u')' && frame.commandSubstitution && --frame.parenDepth == 0) {
                m_out += c;
                m_stack.removeLast();
                m_wordStarted = true;
                return i + 1;
            }
            m_out += c;
            if (c == u'\n') {
                endWord(true);
                if (!m_pendingHereDocs.isEmpty())
                    startPendingHereDocs();
            } else if (c == u' ' || c == u'\t' || c == u'\r') {
                endWord(false);
            } else if (c == u';' || c == u'|' || c == u'&' || c == u'(' || c == u')') {
                endWord(true);
            } else {
                m_currentWord += c;
                m_wordStarted = true;
            }
            return i + 1;
        case Place::SingleQuoted:
            m_out += c;
            if (c == u'\'')
                m_stack.removeLast();
            return i + 1;
        case Place::DoubleQuoted:
        case Place::Backtick:
            if (c == u'\\') {
                m_out += QStringView(m_text).sliced(i, qMin<qsizetype>(2, n - i));
                return i + 2;
            }
            if (c == u'$' && next == u'(') {
                m_out += QStringLiteral("$(");
                push(Place::Code);
                m_stack.last().commandSubstitution = true;
                m_stack.last().parenDepth = 1;
                endWord(true);
                return i + 2;
            }
            m_out += c;
            if ((frame.place == Place::DoubleQuoted && c == u'"') || (frame.place == Place::Backtick && c == u'`'))
                m_stack.removeLast();
            else if (frame.place == Place::DoubleQuoted && c == u'`')
                push(Place::Backtick);
            return i + 1;
        case Place::Comment:
            if (c == u'\n') {
                // The line break ends the comment and is read as code.
                m_stack.removeLast();
                return i;
            }
            m_out += c;
            return i + 1;
        case Place::HereDoc:
            if (c == u'\\') {
                m_out += QStringView(m_text).sliced(i, qMin<qsizetype>(2, n - i));
                if (next == u'\n')
                    m_atLineStart = true;
                return i + 2;
            }
            if (c == u'$' && next == u'(') {
                m_out += QStringLiteral("$(");
                push(Place::Code);
                m_stack.last().commandSubstitution = true;
                m_stack.last().parenDepth = 1;
                return i + 2;
            }
            if (c == u'`') {
                m_out += c;
                push(Place::Backtick);
                return i + 1;
            }
            m_out += c;
            if (c == u'\n')
                m_atLineStart = true;
            return i + 1;
        case Place::QuotedHereDoc:
            m_out += c;
            if (c == u'\n')
                m_atLineStart = true;
            return i + 1;
        }
        m_out += c;
        return i + 1;
    }

    const QString &m_text;
    const ScriptVars &m_vars;
    const ScriptTarget m_target;
    QList<qsizetype> m_order;
    QSet<QChar> m_firstChars;
    QList<Frame> m_stack;
    QList<PendingHereDoc> m_pendingHereDocs;
    QString m_out;
    QStringList m_secretTexts;
    QString m_currentWord;
    QString m_previousWord;
    // The first word of the current command, and how many words it has.
    QString m_commandWord;
    int m_wordsInCommand = 0;
    bool m_wordStarted = false;
    bool m_atLineStart = false;
    QString m_error;
    QString m_errorVariable;
};

} // namespace

QString shellQuoted(const QString &value)
{
    return u'\'' + singleQuotedBody(value) + u'\'';
}

QString scriptValueProblem(const ScriptVar &var)
{
    const QString &v = var.value;
    if (var.kind != ScriptValueKind::Fixed && v.contains(QChar(u'\0')))
        return QStringLiteral("holds a NUL character");
    switch (var.kind) {
    case ScriptValueKind::Fixed:
    case ScriptValueKind::MultiLineText:
        return {};
    case ScriptValueKind::Text:
        return hasLineBreak(v) ? QStringLiteral("holds a line break") : QString();
    case ScriptValueKind::Port:
        return isDecimalUpTo(v, 65535, 1) ? QString() : QStringLiteral("is not a port number");
    case ScriptValueKind::Ipv4Address:
        return isIpv4(v) ? QString() : QStringLiteral("is not an IPv4 address");
    case ScriptValueKind::PrefixLength:
        return isDecimalUpTo(v, 32) ? QString() : QStringLiteral("is not a prefix length");
    case ScriptValueKind::Number:
        return v.isEmpty() || isDecimalUpTo(v, 4294967295LL) ? QString() : QStringLiteral("is not a number");
    case ScriptValueKind::NumberRange: {
        if (v.isEmpty())
            return {};
        const QStringList parts = v.split(u'-');
        const bool ok = parts.size() <= 2 && std::all_of(parts.cbegin(), parts.cend(), [](const QString &part) {
                            return isDecimalUpTo(part, 4294967295LL);
                        });
        return ok ? QString() : QStringLiteral("is not a number or a range of numbers");
    }
    case ScriptValueKind::Word: {
        static const QRegularExpression word(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]*")));
        return word.match(v).hasMatch() ? QString() : QStringLiteral("holds characters other than letters, digits and ._-");
    }
    case ScriptValueKind::Transport:
        return v == QLatin1String("udp") || v == QLatin1String("tcp") ? QString()
                                                                     : QStringLiteral("is neither udp nor tcp");
    }
    return {};
}

ScriptSubstitution validateScriptVars(const ScriptVars &vars)
{
    ScriptSubstitution result;
    for (const ScriptVar &var : vars) {
        const QString problem = scriptValueProblem(var);
        if (!problem.isEmpty()) {
            result.errorCode = ErrorCode::InternalError;
            result.variable = var.name;
            result.errorMessage = QStringLiteral("the value of %1 %2").arg(var.name, problem);
            return result;
        }
    }
    return result;
}

ScriptSubstitution substituteScriptVars(const QString &text, const ScriptVars &vars, ScriptTarget target)
{
    ScriptSubstitution checked = validateScriptVars(vars);
    if (!checked.ok())
        return checked;
    return Substituter(text, vars, target).run();
}

QStringList secretValues(const ScriptVars &vars)
{
    QStringList values;
    for (const ScriptVar &var : vars) {
        if (var.secret && !var.value.isEmpty() && !values.contains(var.value))
            values.append(var.value);
    }
    return values;
}

QString maskSecrets(const QString &line, const QStringList &secretTexts)
{
    QStringList sorted = secretTexts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString masked = line;
    for (const QString &secret : std::as_const(sorted)) {
        if (!secret.isEmpty())
            masked.replace(secret, QStringLiteral("*****"));
    }
    return masked;
}

} // namespace tessaro
