#pragma once

// OpenVPN config text read the way openvpn itself reads it, and the
// directives in it that reach beyond the tunnel: those that run a program
// (or name the folder programs are run from, or a method that runs one),
// load code into the privileged openvpn, write a file, send what a file
// holds elsewhere, open a file or folder the config names, make openvpn a
// server for others, or detach openvpn from its caller; and every directive
// that is not known to be harmless for a client. The import warning lists
// them; the OpenVPN driver removes them from a config that did not come from
// the user's own server before openvpn sees it.
//
// How openvpn reads a config file (2.6): line by line; white space separates
// words; a word may be quoted with "..." (backslash escapes inside) or '...'
// (taken literally); a backslash outside single quotes takes the next
// character as it stands; a word that starts with "#" or ";" ends the line as
// a comment; the first word is the directive, with one leading "--" dropped;
// a line whose only word is "<name>" opens an inline block that runs to the
// first line starting (after white space) with "</name>", and the block is
// the argument of the directive "name". A byte-order mark before the first
// line is skipped; a NUL ends its line. The contents of a <connection> block
// are directives again, read from memory: there a line keeps at most 255
// bytes, and a longer one loses its 256th and 257th bytes.
//
// Free functions without state; safe on any thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace OpenVpnDirectives {

// What a directive can make the privileged openvpn do.
enum class Reach {
    None,
    RunsProgram,   // runs a command or changes what the commands run with
    LoadsCode,     // loads a library, an engine, a provider or another config
    WritesFile,    // writes a file or opens a control port
    SendsFile,     // reads a file and sends what it holds to the server or a proxy
    OpensFile,     // opens a file or device the config names, or changes the folder names are read in
    ServesOthers,  // makes openvpn a server: it listens for others, serves them, or hands them on
    LeavesControl, // detaches from, or never answers to, the process that started it
    Unknown,       // not one a client config is known to need and to be harmless
};

struct Directive
{
    QString name;            // without a leading "--"
    QStringList arguments;   // for an inline block: its text as the one argument
    qsizetype firstLine = 0; // 0-based line of the directive (the opening tag for a block)
    qsizetype lastLine = 0;  // the closing tag's line for a block
    bool isInline = false;
};

// The directives of a config, in order. Comments, blank lines and the
// contents of inline blocks are not directives.
QList<Directive> parse(const QString &config);

// The reach of a directive name (letter case ignored): Unknown for a name
// that is neither one with a reach nor one of the harmless directives of a
// client config (how to reach and trust the server, the device, addresses,
// routes and DNS, ciphers, compression, sizes, timers, output).
Reach reachOf(const QString &name);
// The reach of a directive with its arguments: as its name, and SendsFile
// for credentials read from a file (auth-user-pass, http-proxy-user-pass,
// the authfile of http-proxy and socks-proxy), and OpensFile for the key's
// password read from a file (askpass with any argument but "stdin"), and
// ServesOthers for server mode asked for by an argument ("mode server",
// "proto tcp-server" and its IPv4 and IPv6 forms), and LeavesControl for
// "auth-retry interact" (credentials asked for again where nobody answers).
// Their inline blocks, a bare auth-user-pass or askpass and a proxy that
// asks for credentials have none; nor has "setenv" of a variable that only
// openvpn itself reads or that no program reads (FORWARD_COMPATIBLE,
// CLIENT_CERT and the like), nor "providers" naming only OpenSSL's own
// providers ("legacy", "default", "base", "null"). A <connection> block reaches as far as
// the directives in it: the first dangerous reach among them, else the
// first reach.
Reach reachOf(const Directive &directive);

// Whether a reach is one the warning calls dangerous: a program run, code
// loaded, a file written, sent, or opened, or others served. A directive
// that would take openvpn out of the client's hands, or that is not known
// to be harmless, is removed too, but named as such.
bool isDangerous(Reach reach);

struct Finding
{
    QString line; // as written; for an inline block its opening line
    Reach reach = Reach::None;
};

// The lines that restrictUntrusted removes, in order, with their reach: a
// directive with a reach, and inside a <connection> block each directive
// with a reach (a block that goes whole is named by its opening line).
QList<Finding> findings(const QString &config);

// The lines of findings() whose reach is dangerous.
QStringList dangerousLines(const QString &config);

// The config without the directives that `matches` picks (a block goes with
// all its lines; a line openvpn reads as several records loses only the
// picked ones). Every other record stays as written, so the rest of the text
// is read as before: the one way to edit a config that openvpn will read.
// The names of the removed directives are added to `removed`.
QString withoutDirectives(const QString &config, const std::function<bool(const Directive &)> &matches,
                          QStringList *removed = nullptr);

struct Restricted
{
    QString config;      // the text without the removed directives
    QStringList removed; // the names of the removed directives, in order
};

// The config without any directive that has a reach (a block goes with
// all its lines); every other line stays exactly as written. A
// <connection> block's directives are judged as those at the top: only
// those with a reach go, unless the block would lose its proxy or keep no
// remote (then it goes whole, and openvpn tries the config's other ways). A
// proxy at the top that would send a credentials file stays, without the
// file, so that openvpn never goes past it to the server.
Restricted restrictUntrusted(const QString &config);

// The arguments given to openvpn right after "--config <file>" for a config
// that did not come from the user's own server: scripts off whatever the
// file says ("--script-security 1" still lets openvpn call its own tools).
QStringList untrustedArguments();

} // namespace OpenVpnDirectives
