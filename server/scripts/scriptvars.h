#pragma once

// Variables of the server scripts and their safe insertion.
//
// A script in the resources names its variables as "$NAME" (for example
// "$CONTAINER_NAME"); a ScriptVars list pairs each name with its value. Every
// entry also says what kind of value it is and whether it is a secret:
//
// - Fixed: made by this program (container names, folders, fixed option
//   lines). Inserted as they are.
// - Typed kinds (Port, Ipv4Address, PrefixLength, Number, NumberRange, Word,
//   Transport): values that a user or an imported config can set but whose
//   form is known. They are checked against that form and refused when they
//   do not match; a value that passes holds only letters, digits and ". : / -
//   _", which mean nothing to the shell, so it is inserted as it is.
// - Text and MultiLineText: free text (passwords, tags, host and domain
//   names, the additional OpenVPN lines). Text is one line; MultiLineText may
//   hold line breaks. Free text is escaped for the place of the script where
//   it lands (see substituteScriptVars).
//
// Secret entries (passwords, proxy secrets) must never reach a log line: the
// substitution reports the exact texts it inserted for them, and maskSecrets
// hides those texts in a line that is about to be logged.
//
// Callers: a text sent command by command is filled with
// ScriptTarget::ShellCommands, a script run as one file inside a container
// with ScriptTarget::Shell, a client template with ScriptTarget::PlainText. A
// refused substitution (errorCode set) means nothing may be sent. Values the
// program makes itself (certificates, keys, fixed option lines) are entries
// of kind Fixed; the default kind, Text, is the safe one for anything else.

#include "core/errorcodes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

enum class ScriptValueKind {
    Fixed,
    Port,         // 1 to 65535, decimal
    Ipv4Address,  // dotted quad, 0 to 255 each
    PrefixLength, // 0 to 32
    Number,       // decimal digits; may be empty
    NumberRange,  // decimal digits, or two joined by "-"; may be empty
    Word,         // letters, digits and "._-" (cipher, hash, mode names)
    Transport,    // "udp" or "tcp"
    Text,         // free text of one line
    MultiLineText // free text that may span lines
};

struct ScriptVar
{
    QString name;  // with its leading "$"
    QString value;
    ScriptValueKind kind = ScriptValueKind::Text;
    bool secret = false;

    bool operator==(const ScriptVar &) const = default;
};

// Ordered list of variables; lists are joined by appending.
using ScriptVars = QList<ScriptVar>;

// What the text is that the variables go into.
enum class ScriptTarget {
    // A script run as one file (inside a container): free text is escaped.
    Shell,
    // A script sent command by command, split at its line breaks (host
    // scripts, run_container.sh, single commands): free text is escaped and
    // no value may hold a line break, which would split it.
    ShellCommands,
    // A client config template: values go in as they are (still checked).
    PlainText
};

struct ScriptSubstitution
{
    ErrorCode errorCode = ErrorCode::NoError;
    QString variable;     // the variable refused, when errorCode is set
    QString errorMessage; // why, for the log (never holds the value)
    QString text;         // the result; empty when errorCode is set
    // The inserted texts of secret variables (as they stand in `text`), for
    // maskSecrets.
    QStringList secretTexts;

    bool ok() const { return errorCode == ErrorCode::NoError; }
};

// Checks one value against its kind; empty message when it is acceptable.
QString scriptValueProblem(const ScriptVar &var);

// Checks every entry of the list; the first refused entry gives the error
// (InternalError, with the variable's name and the reason).
ScriptSubstitution validateScriptVars(const ScriptVars &vars);

// Replaces every occurrence of every name in one pass over the text: where
// several names match at one place the longest wins (the first in the list
// among equal names), and an inserted value is never searched again, so a
// value holding another variable's name stays as it is. Names that are not
// in the list stay unchanged. Refuses (nothing substituted) when an entry
// fails its kind's check or a free-text value lands where it cannot be held
// safely (see the .cpp for the quoting places).
ScriptSubstitution substituteScriptVars(const QString &text, const ScriptVars &vars,
                                        ScriptTarget target = ScriptTarget::Shell);

// The secret values of a list (non-empty ones), for callers that log texts
// built from the raw values.
QStringList secretValues(const ScriptVars &vars);

// The line with every occurrence of every given secret text replaced by
// "*****" (longest texts first).
QString maskSecrets(const QString &line, const QStringList &secretTexts);

// Free text as one single-quoted shell word ('' for an empty text).
QString shellQuoted(const QString &value);

} // namespace tessaro
