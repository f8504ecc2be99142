#include "core/configs/openvpndirectives.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace OpenVpnDirectives {

namespace {

// openvpn reads its config with fgets into a buffer of 256 bytes: a record is
// at most 255 bytes, up to and including a line feed. A longer line becomes
// several records, and an inline block's end tag is looked for at the start
// of each record, so the records are what must be read here too.
constexpr qsizetype kRecordBytes = 255;

struct Record
{
    qsizetype start = 0;
    qsizetype size = 0;
};

QList<Record> recordsOf(const QByteArray &bytes)
{
    QList<Record> records;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype limit = std::min(bytes.size(), start + kRecordBytes);
        qsizetype end = start;
        while (end < limit && bytes.at(end) != '\n')
            ++end;
        if (end < limit)
            ++end; // the line feed belongs to its record
        records.append({start, end - start});
        start = end;
    }
    return records;
}

// isspace() of the C locale, and the NUL that ends a C string.
bool isSpace(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The words of one record, as openvpn's line parser splits them.
QList<QByteArray> wordsOf(QByteArrayView record)
{
    enum State { Initial, Unquoted, DoubleQuoted, SingleQuoted };
    QList<QByteArray> words;
    QByteArray word;
    State state = Initial;
    bool backslash = false;
    for (qsizetype i = 0; i <= record.size(); ++i) {
        const char c = i < record.size() ? record.at(i) : '\0';
        bool take = false;
        bool done = false;
        if (!backslash && c == '\\' && state != SingleQuoted) {
            backslash = true;
        } else {
            switch (state) {
            case Initial:
                if (!isSpace(c)) {
                    if (c == ';' || c == '#')
                        return words; // a comment runs to the end of the line
                    if (!backslash && c == '"') {
                        state = DoubleQuoted;
                    } else if (!backslash && c == '\'') {
                        state = SingleQuoted;
                    } else {
                        take = true;
                        state = Unquoted;
                    }
                }
                break;
            case Unquoted:
                if (!backslash && isSpace(c))
                    done = true;
                else
                    take = true;
                break;
            case DoubleQuoted:
                if (!backslash && c == '"')
                    done = true;
                else
                    take = true;
                break;
            case SingleQuoted:
                if (c == '\'')
                    done = true;
                else
                    take = true;
                break;
            }
            backslash = false;
        }
        if (take && c != '\0')
            word.append(c);
        if (done) {
            words.append(word);
            word.clear();
            state = Initial;
        }
        if (c == '\0')
            break; // a NUL ends the line for openvpn's string functions
    }
    // An open quote at the end of the line: openvpn refuses the file; the
    // word read so far still names the directive here.
    if (state != Initial && !word.isEmpty())
        words.append(word);
    return words;
}

// One line of text held in memory (an inline block's contents), as
// openvpn's buf_parse takes it into its 256-byte line buffer: at most 255
// bytes are kept; a longer line loses its 256th byte, and the byte read when
// the buffer is full, before the next line starts. A NUL or line feed ends the
// line and is consumed. False at the end of the text with nothing read.
bool nextBufferLine(QByteArrayView text, qsizetype &pos, QByteArray &line)
{
    constexpr qsizetype kSize = kRecordBytes + 1;
    line.clear();
    bool atEnd = false;
    qsizetype n = 0;
    while (true) {
        int c = 0;
        if (pos < text.size()) {
            c = static_cast<unsigned char>(text.at(pos++));
        } else {
            atEnd = true;
            c = 0;
        }
        if (c == '\n')
            c = 0;
        if (n >= kSize)
            break;
        if (c != 0 && n < kRecordBytes && line.size() == n)
            line.append(char(c));
        ++n;
        if (c == 0)
            break;
    }
    return !(atEnd && line.isEmpty());
}

// Bytes as text, byte for byte: a byte that is not part of a whole UTF-8
// sequence (a record of 255 bytes may end inside a character, and the next
// one then starts inside it) becomes "?", never a replacement character of
// three bytes. openvpn takes either as an ordinary character of a word, and
// the text keeps its length, so that it splits into the same records.
QString textOf(QByteArrayView bytes)
{
    QByteArray whole(bytes.data(), bytes.size());
    qsizetype i = 0;
    while (i < whole.size()) {
        const auto lead = static_cast<unsigned char>(whole.at(i));
        qsizetype length = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        bool complete = length > 0 && i + length <= whole.size();
        for (qsizetype k = 1; complete && k < length; ++k)
            complete = (static_cast<unsigned char>(whole.at(i + k)) & 0xC0) == 0x80;
        if (!complete) {
            whole[i] = '?';
            ++i;
            continue;
        }
        i += length;
    }
    return QString::fromUtf8(whole);
}

QByteArray withoutDoubleDash(const QByteArray &word)
{
    return word.size() >= 3 && word.startsWith("--") ? word.mid(2) : word;
}

bool startsAfterSpace(QByteArrayView record, const QByteArray &prefix)
{
    qsizetype i = 0;
    while (i < record.size() && record.at(i) != '\0' && isSpace(record.at(i)))
        ++i;
    return record.sliced(i).startsWith(prefix);
}

struct ParsedRecords
{
    QByteArray bytes;
    QList<Record> records;
    QList<Directive> directives;
};

ParsedRecords parseRecords(const QString &config)
{
    ParsedRecords parsed;
    parsed.bytes = config.toUtf8();
    parsed.records = recordsOf(parsed.bytes);
    const QByteArrayView all(parsed.bytes);
    const auto recordView = [&](qsizetype index) {
        const Record &r = parsed.records.at(index);
        QByteArrayView view = all.sliced(r.start, r.size);
        if (index == 0 && view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        return view;
    };

    for (qsizetype index = 0; index < parsed.records.size(); ++index) {
        const QList<QByteArray> words = wordsOf(recordView(index));
        if (words.isEmpty())
            continue;
        Directive directive;
        directive.firstLine = index;
        directive.lastLine = index;
        const QByteArray name = withoutDoubleDash(words.first());
        if (words.size() == 1 && name.size() >= 2 && name.startsWith('<') && name.endsWith('>')) {
            const QByteArray tag = name.mid(1, name.size() - 2);
            const QByteArray closeTag = "</" + tag + '>';
            QByteArray content;
            qsizetype end = index + 1;
            while (end < parsed.records.size() && !startsAfterSpace(recordView(end), closeTag)) {
                // openvpn copies each record as a C string: a NUL ends it.
                const QByteArrayView record = recordView(end);
                const qsizetype nul = record.indexOf('\0');
                content += nul < 0 ? record : record.first(nul);
                ++end;
            }
            directive.isInline = true;
            directive.name = textOf(withoutDoubleDash(tag));
            directive.arguments = QStringList{textOf(content)};
            directive.lastLine = std::min(end, parsed.records.size() - 1);
            index = end;
        } else {
            directive.name = textOf(name);
            for (qsizetype i = 1; i < words.size(); ++i)
                directive.arguments.append(textOf(words.at(i)));
        }
        parsed.directives.append(directive);
    }
    return parsed;
}

// The directives of text held in memory, read as openvpn reads the contents
// of a <connection> block: line by line with buf_parse, and an inline block
// inside it taken line by line as well, each line shorter than the buffer
// given back its line feed. A directive's first and last line are indexes
// into `lines`: the bytes each line took from the text, and the bytes of it
// that were kept.
struct BufferLine
{
    qsizetype start = 0;
    qsizetype end = 0;
    QByteArray kept;
};

struct ParsedBuffer
{
    QList<BufferLine> lines;
    QList<Directive> directives;
};

ParsedBuffer parseBuffer(QByteArrayView text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul); // openvpn reads the text as a C string
    ParsedBuffer parsed;
    qsizetype pos = 0;
    const auto next = [&](QByteArray &line) {
        const qsizetype start = pos;
        if (!nextBufferLine(text, pos, line))
            return false;
        parsed.lines.append({start, pos, line});
        return true;
    };
    QByteArray line;
    while (next(line)) {
        const QList<QByteArray> words = wordsOf(line);
        if (words.isEmpty())
            continue;
        Directive directive;
        directive.firstLine = parsed.lines.size() - 1;
        const QByteArray name = withoutDoubleDash(words.first());
        if (words.size() == 1 && name.size() >= 2 && name.startsWith('<') && name.endsWith('>')) {
            const QByteArray tag = name.mid(1, name.size() - 2);
            const QByteArray closeTag = "</" + tag + '>';
            QByteArray content;
            QByteArray inner;
            while (next(inner)) {
                if (inner.size() < kRecordBytes)
                    inner.append('\n');
                if (startsAfterSpace(inner, closeTag))
                    break;
                content += inner;
            }
            directive.isInline = true;
            directive.name = textOf(withoutDoubleDash(tag));
            directive.arguments = QStringList{textOf(content)};
        } else {
            directive.name = textOf(name);
            for (qsizetype i = 1; i < words.size(); ++i)
                directive.arguments.append(textOf(words.at(i)));
        }
        directive.lastLine = parsed.lines.size() - 1;
        parsed.directives.append(directive);
    }
    return parsed;
}

QString recordText(const ParsedRecords &parsed, qsizetype index)
{
    const Record &r = parsed.records.at(index);
    QByteArrayView view = QByteArrayView(parsed.bytes).sliced(r.start, r.size);
    if (view.endsWith('\n'))
        view.chop(1);
    return textOf(view);
}

const QHash<QString, Reach> &reachTable()
{
    static const QHash<QString, Reach> table = [] {
        QHash<QString, Reach> t;
        // Commands openvpn runs, and what decides whether and how it runs them.
        for (const char *name :
             {"up", "down", "ipchange", "route-up", "route-pre-down", "tls-verify", "tls-crypt-v2-verify",
              "client-connect", "client-disconnect", "client-crresponse", "learn-address", "auth-user-pass-verify",
              "iproute", "script-security", "setenv", "setenv-safe"})
            t.insert(QString::fromLatin1(name), Reach::RunsProgram);
        // Code loaded into openvpn, and further config files read as its own.
        for (const char *name : {"plugin", "engine", "providers", "pkcs11-providers", "config"})
            t.insert(QString::fromLatin1(name), Reach::LoadsCode);
        // Files openvpn writes (or the folder it writes its own files to),
        // and a control port of its own.
        for (const char *name : {"log", "log-append", "status", "writepid", "replay-persist", "ifconfig-pool-persist",
                                 "tls-export-cert", "genkey", "tmp-dir", "management"})
            t.insert(QString::fromLatin1(name), Reach::WritesFile);
        // A file or device opened by name (the TUN device node), and the
        // folder openvpn works in: "cd" makes every name that follows read
        // from another folder, "chroot" makes the rest of the run see another
        // root.
        for (const char *name : {"dev-node", "cd", "chroot"})
            t.insert(QString::fromLatin1(name), Reach::OpensFile);
        // Server mode: openvpn then listens for others on every address
        // (also over TCP), hands connections that are no OpenVPN on to
        // another service ("port-share", loopback ones included, with a
        // file per connection in a folder of its choice), reads a file per
        // client from a folder, and hands out addresses, routes and options
        // to whoever connects. A config from elsewhere is a client; none of
        // these has a use there.
        for (const char *name :
             {"server", "server-ipv6", "server-bridge", "tls-server", "port-share", "client-config-dir",
              "ccd-exclusive", "ifconfig-pool", "ifconfig-ipv6-pool", "ifconfig-push", "ifconfig-ipv6-push", "iroute",
              "iroute-ipv6", "push", "push-reset", "push-remove", "client-to-client", "duplicate-cn", "max-clients",
              "max-routes-per-client", "connect-freq", "connect-freq-initial", "auth-gen-token",
              "auth-gen-token-secret", "auth-user-pass-optional", "username-as-common-name", "verify-client-cert",
              "client-cert-not-required", "stale-routes-check", "multihome", "opt-verify", "disable", "vlan-tagging",
              "vlan-accept", "vlan-pvid", "hash-size", "bcast-buffers", "tcp-queue-limit", "dh",
              "management-client-auth", "management-client-pf"})
            t.insert(QString::fromLatin1(name), Reach::ServesOthers);
        // What takes openvpn out of the hands of the process that started
        // it: a detached daemon outlives the driver that stops it; one that
        // holds on its management socket, or asks there for passwords or a
        // key press, waits for an answer the client never gives until the
        // attempt times out.
        for (const char *name : {"daemon", "inetd", "management-hold", "management-query-passwords", "pause-exit"})
            t.insert(QString::fromLatin1(name), Reach::LeavesControl);
        // Windows: the folder route.exe, netsh.exe and ipconfig.exe are run
        // from, and the methods that run them (as the service account).
        for (const char *name : {"win-sys", "route-method", "ip-win32", "register-dns", "service"})
            t.insert(QString::fromLatin1(name), Reach::RunsProgram);
        return t;
    }();
    return table;
}

// The directives a client config from elsewhere keeps: how to reach the
// server and prove who it is, the tunnel's device, addresses, routes and
// DNS, ciphers, compression, timers and logging to the caller. Anything else
// (and whatever a newer openvpn adds) goes: a directive that is not known to
// be harmless is taken as one that reaches beyond the tunnel.
const QSet<QString> &harmlessNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const char *name : {
                 // The server and the way there.
                 "client", "pull", "tls-client", "remote", "remote-random", "remote-random-hostname", "proto",
                 "proto-force", "port", "rport", "lport", "local", "bind", "nobind", "float", "mode", "connection",
                 "connect-retry", "connect-retry-max", "connect-timeout", "server-poll-timeout", "resolv-retry",
                 "http-proxy", "http-proxy-option", "http-proxy-user-pass", "socks-proxy", "explicit-exit-notify",
                 // Who the server and the client are.
                 "ca", "cert", "key", "pkcs12", "extra-certs", "crl-verify", "tls-auth", "tls-crypt", "tls-crypt-v2",
                 "secret", "key-direction", "remote-cert-tls", "remote-cert-ku", "remote-cert-eku", "ns-cert-type",
                 "verify-x509-name", "verify-hash", "peer-fingerprint", "auth-user-pass", "auth-nocache",
                 "auth-retry", "auth-token", "auth-token-user", "static-challenge", "askpass",
                 // Ciphers and the TLS session.
                 "cipher", "data-ciphers", "data-ciphers-fallback", "ncp-ciphers", "ncp-disable", "auth", "tls-cipher",
                 "tls-ciphersuites", "tls-groups", "ecdh-curve", "tls-version-min", "tls-version-max",
                 "tls-cert-profile", "tls-timeout", "tls-exit", "hand-window", "tran-window", "reneg-sec",
                 "reneg-bytes", "reneg-pkts", "replay-window", "mute-replay-warnings", "single-session",
                 "push-peer-info", "disable-occ", "compat-mode",
                 // Compression.
                 "comp-lzo", "compress", "allow-compression", "comp-noadapt",
                 // The device, its addresses, routes and DNS.
                 "dev", "dev-type", "tun-ipv6", "topology", "ifconfig", "ifconfig-ipv6", "ifconfig-nowarn", "route",
                 "route-ipv6", "route-gateway", "route-ipv6-gateway", "route-metric", "route-delay", "route-nopull",
                 "redirect-gateway", "redirect-private", "block-ipv6", "dhcp-option", "dns", "pull-filter",
                 "persist-key", "persist-tun", "persist-local-ip", "persist-remote-ip", "up-delay", "up-restart",
                 "disable-dco", "windows-driver", "block-outside-dns", "tap-sleep", "dhcp-renew", "dhcp-release",
                 // Sizes and buffers.
                 "tun-mtu", "tun-mtu-extra", "tun-max-mtu", "link-mtu", "mssfix", "fragment", "mtu-disc", "sndbuf",
                 "rcvbuf", "fast-io", "txqueuelen",
                 // Timers.
                 "keepalive", "ping", "ping-restart", "ping-exit", "ping-timer-rem", "inactive",
                 // What openvpn says on its output, and how it reads the rest.
                 "verb", "mute", "suppress-timestamps", "ignore-unknown-option",
                 // The user and group openvpn goes on as once the tunnel is up:
                 // it only gives up rights.
                 "user", "group"})
            n.insert(QString::fromLatin1(name));
        return n;
    }();
    return names;
}

} // namespace

QList<Directive> parse(const QString &config)
{
    return parseRecords(config).directives;
}

Reach reachOf(const QString &name)
{
    const QString lower = name.toLower();
    if (const auto it = reachTable().constFind(lower); it != reachTable().constEnd())
        return *it;
    return harmlessNames().contains(lower) ? Reach::None : Reach::Unknown;
}

namespace {

Reach reachAt(const Directive &directive, int depth);

// A block within a block within a block is refused by openvpn; deeper text
// is taken as reaching, whatever it holds.
constexpr int kMaxBlockDepth = 4;

Reach reachOfBlock(const QString &contents, int depth)
{
    if (depth >= kMaxBlockDepth)
        return Reach::LoadsCode;
    // The farthest reach in the block: a dangerous one before any other.
    Reach found = Reach::None;
    for (const Directive &inner : parseBuffer(contents.toUtf8()).directives) {
        const Reach reach = reachAt(inner, depth + 1);
        if (isDangerous(reach))
            return reach;
        if (found == Reach::None)
            found = reach;
    }
    return found;
}

} // namespace

Reach reachOf(const Directive &directive)
{
    return reachAt(directive, 0);
}

namespace {

// "setenv NAME [value]" of a name that openvpn reads itself, or that no
// program reads. openvpn takes PUSH_PEER_INFO, SERVER_POLL_TIMEOUT,
// REMOTE_RANDOM_HOSTNAME and GENERIC_CONFIG as settings of its own;
// FORWARD_COMPATIBLE 1 makes it warn about a directive it does not know
// instead of refusing the file (every directive unknown here is removed
// anyway); CLIENT_CERT only tells other clients whether the profile carries a
// certificate. Any other name goes into the environment of every program
// openvpn runs, its own tools included (PATH, LD_PRELOAD and the like would
// change what they load).
bool isHarmlessVariable(const Directive &directive)
{
    if (directive.name.compare(QLatin1String("setenv"), Qt::CaseInsensitive) != 0 || directive.arguments.isEmpty() ||
        directive.arguments.size() > 2)
        return false;
    static const QSet<QString> names{QStringLiteral("FORWARD_COMPATIBLE"),     QStringLiteral("CLIENT_CERT"),
                                     QStringLiteral("PUSH_PEER_INFO"),         QStringLiteral("SERVER_POLL_TIMEOUT"),
                                     QStringLiteral("REMOTE_RANDOM_HOSTNAME"), QStringLiteral("GENERIC_CONFIG")};
    return names.contains(directive.arguments.first().toUpper());
}

// "providers" naming only providers that OpenSSL has built in ("default",
// "base", "null") or installs beside itself ("legacy", which old configs
// with BF-CBC and other 64-bit block ciphers need): no file the config
// names is loaded. Any other name is a module OpenSSL looks for by that name
// or path, code of the config's choosing.
bool loadsOnlyOpenSslProviders(const Directive &directive)
{
    if (directive.name.compare(QLatin1String("providers"), Qt::CaseInsensitive) != 0 || directive.arguments.isEmpty())
        return false;
    static const QSet<QString> names{QStringLiteral("default"), QStringLiteral("legacy"), QStringLiteral("base"),
                                     QStringLiteral("null")};
    return std::all_of(directive.arguments.begin(), directive.arguments.end(),
                       [](const QString &name) { return names.contains(name); });
}

Reach reachAt(const Directive &directive, int depth)
{
    // "setenv opt <directive> ..." is that directive for openvpn (one it may
    // ignore when it does not know it): "setenv opt block-outside-dns" is as
    // harmless as the directive, "setenv opt up ..." runs a program.
    if (directive.name.compare(QLatin1String("setenv"), Qt::CaseInsensitive) == 0 && !directive.isInline &&
        directive.arguments.size() >= 2 && directive.arguments.first() == QLatin1String("opt")) {
        Directive wrapped;
        wrapped.name = QString::fromUtf8(withoutDoubleDash(directive.arguments.at(1).toUtf8()));
        wrapped.arguments = directive.arguments.mid(2);
        return reachAt(wrapped, depth);
    }
    if (!directive.isInline && isHarmlessVariable(directive))
        return Reach::None;
    if (!directive.isInline && loadsOnlyOpenSslProviders(directive))
        return Reach::None;
    if (const Reach byName = reachOf(directive.name); byName != Reach::None)
        return byName;
    if (directive.isInline) {
        // openvpn reads a <connection> block's contents as directives of
        // their own; the block reaches as far as any of them.
        if (directive.name.compare(QLatin1String("connection"), Qt::CaseInsensitive) != 0 ||
            directive.arguments.isEmpty())
            return Reach::None;
        return reachOfBlock(directive.arguments.first(), depth);
    }
    const QString name = directive.name.toLower();
    const QStringList &args = directive.arguments;
    if ((name == QLatin1String("auth-user-pass") || name == QLatin1String("http-proxy-user-pass")) && !args.isEmpty())
        return Reach::SendsFile;
    // http-proxy server port [authfile|auto|auto-nct] [method]; socks-proxy server [port] [authfile]
    if (name == QLatin1String("http-proxy") && args.size() >= 3 && args.at(2) != QLatin1String("auto") &&
        args.at(2) != QLatin1String("auto-nct"))
        return Reach::SendsFile;
    if (name == QLatin1String("socks-proxy") && args.size() >= 3)
        return Reach::SendsFile;
    // askpass [file]: without a file, or with "stdin", the password is asked for.
    if (name == QLatin1String("askpass") && !args.isEmpty() && args.first() != QLatin1String("stdin"))
        return Reach::OpensFile;
    // auth-retry interact asks for the credentials again on the management
    // socket, where nobody answers.
    if (name == QLatin1String("auth-retry") && !args.isEmpty() &&
        args.first().compare(QLatin1String("interact"), Qt::CaseInsensitive) == 0)
        return Reach::LeavesControl;
    // mode p2p|server; proto udp|tcp-client|tcp-server (and their 4 and 6
    // forms): the server forms listen for others.
    if (name == QLatin1String("mode") && !args.isEmpty() &&
        args.first().compare(QLatin1String("p2p"), Qt::CaseInsensitive) != 0)
        return Reach::ServesOthers;
    if (name == QLatin1String("proto") && !args.isEmpty() &&
        args.first().endsWith(QLatin1String("-server"), Qt::CaseInsensitive))
        return Reach::ServesOthers;
    return Reach::None;
}

} // namespace

namespace {

// What a <connection> block keeps when only some of its lines go.
struct BlockEdit
{
    QByteArray contents;      // the block's new contents, every kept line as written
    QList<Finding> findings;  // the removed lines
    QStringList names;        // the names of the removed directives
};

// Directives whose removal from a <connection> block would change the way
// that block takes to the server (a proxy, or how it logs in to it): the
// block then goes whole, so that openvpn tries the config's other ways
// instead of this one without its proxy.
bool choosesTheWay(const Directive &directive)
{
    static const QSet<QString> names{QStringLiteral("http-proxy"), QStringLiteral("http-proxy-option"),
                                     QStringLiteral("http-proxy-user-pass"), QStringLiteral("socks-proxy")};
    return names.contains(directive.name.toLower());
}

// A block's contents without the directives in it that reach, judged as at
// the top of the config; nothing when the block has to go whole.
std::optional<BlockEdit> blockWithoutReach(QByteArrayView contents)
{
    if (contents.contains('\0'))
        return std::nullopt;
    const ParsedBuffer parsed = parseBuffer(contents);
    QList<bool> drop(parsed.lines.size(), false);
    BlockEdit edit;
    bool hasRemote = false;
    for (const Directive &inner : parsed.directives) {
        const Reach reach = reachAt(inner, 1);
        if (reach == Reach::None) {
            hasRemote = hasRemote || inner.name.compare(QLatin1String("remote"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inner.isInline || choosesTheWay(inner))
            return std::nullopt;
        edit.findings.append({textOf(parsed.lines.at(inner.firstLine).kept), reach});
        edit.names.append(inner.name);
        for (qsizetype i = inner.firstLine; i <= inner.lastLine; ++i)
            drop[i] = true;
    }
    // openvpn refuses a block without a remote: one that keeps none goes
    // whole, and openvpn tries the config's other ways.
    if (!hasRemote)
        return std::nullopt;
    for (qsizetype i = 0; i < parsed.lines.size(); ++i) {
        if (drop.at(i))
            continue;
        const BufferLine &line = parsed.lines.at(i);
        edit.contents += contents.sliced(line.start, line.end - line.start);
        // A line cut at the buffer's size went on in the next one; with
        // that one gone it ends here, and is read as before.
        if (!edit.contents.endsWith('\n') && (i + 1 == parsed.lines.size() || drop.at(i + 1)))
            edit.contents += '\n';
    }
    return edit;
}

// What goes of one directive of the config: all of it, or only lines of
// its <connection> block.
struct Removal
{
    qsizetype directive = 0;
    Reach reach = Reach::None;
    std::optional<BlockEdit> inside;
    QByteArray replacement; // a line that takes the directive's place
};

// A proxy at the top that would send a credentials file keeps its server
// and port without the file: without the proxy line openvpn would go to the
// server directly, past the proxy the config names. The words are written
// quoted, so that openvpn reads them as they were; a line too long for one
// record of openvpn's is not written (the proxy then goes).
QByteArray proxyWithoutFile(const Directive &directive)
{
    const QString name = directive.name.toLower();
    if ((name != QLatin1String("http-proxy") && name != QLatin1String("socks-proxy")) ||
        directive.arguments.size() < 3)
        return {};
    QByteArray line = name.toUtf8();
    for (const QString &word : directive.arguments.first(2)) {
        QByteArray quoted = word.toUtf8();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        line += " \"" + quoted + '"';
    }
    line += '\n';
    return line.size() <= kRecordBytes ? line : QByteArray();
}

// The record of a block's closing tag, if the block has one: openvpn
// refuses a block that runs to the end of the file.
bool isClosed(const ParsedRecords &parsed, const Directive &directive)
{
    if (directive.lastLine <= directive.firstLine)
        return false;
    const Record &r = parsed.records.at(directive.lastLine);
    return startsAfterSpace(QByteArrayView(parsed.bytes).sliced(r.start, r.size),
                            "</" + directive.name.toUtf8() + '>');
}

QByteArrayView blockContents(const ParsedRecords &parsed, const Directive &directive)
{
    const qsizetype start = parsed.records.at(directive.firstLine + 1).start;
    return QByteArrayView(parsed.bytes).sliced(start, parsed.records.at(directive.lastLine).start - start);
}

QList<Removal> removalsOf(const ParsedRecords &parsed)
{
    QList<Removal> removals;
    for (qsizetype i = 0; i < parsed.directives.size(); ++i) {
        const Directive &directive = parsed.directives.at(i);
        const Reach reach = reachOf(directive);
        if (reach == Reach::None)
            continue;
        Removal removal{i, reach, std::nullopt};
        // A <connection> block's directives are judged as those at the top:
        // what reaches goes, the rest of the block stays.
        if (directive.isInline && directive.name.compare(QLatin1String("connection"), Qt::CaseInsensitive) == 0 &&
            isClosed(parsed, directive))
            removal.inside = blockWithoutReach(blockContents(parsed, directive));
        else if (!directive.isInline && reach == Reach::SendsFile)
            removal.replacement = proxyWithoutFile(directive);
        removals.append(removal);
    }
    return removals;
}

// The records of the config without those dropped, and with new bytes put
// in before some of them.
QString assembled(const ParsedRecords &parsed, const QList<bool> &drop, const QHash<qsizetype, QByteArray> &insertions)
{
    QByteArray kept;
    kept.reserve(parsed.bytes.size() + 1);
    for (qsizetype i = 0; i <= parsed.records.size(); ++i) {
        if (const auto it = insertions.constFind(i); it != insertions.constEnd()) {
            if (!kept.isEmpty() && !kept.endsWith('\n'))
                kept.append('\n');
            kept.append(*it);
        }
        if (i == parsed.records.size() || drop.at(i))
            continue;
        const Record &r = parsed.records.at(i);
        const QByteArrayView record = QByteArrayView(parsed.bytes).sliced(r.start, r.size);
        // Only the first line may start with a byte-order mark that openvpn
        // skips; one further down stays part of its line.
        if (kept.isEmpty() && i > 0 && record.startsWith("\xEF\xBB\xBF"))
            kept.append('\n');
        kept.append(record);
        // A record that ends inside a line was followed by the rest of that
        // line; with the rest gone, the kept part ends its own line, so that
        // it is read exactly as it was.
        if (!kept.endsWith('\n') && i + 1 < parsed.records.size() && drop.at(i + 1))
            kept.append('\n');
    }
    return textOf(kept);
}

} // namespace

bool isDangerous(Reach reach)
{
    switch (reach) {
    case Reach::RunsProgram:
    case Reach::LoadsCode:
    case Reach::WritesFile:
    case Reach::SendsFile:
    case Reach::OpensFile:
    case Reach::ServesOthers:
        return true;
    case Reach::None:
    case Reach::LeavesControl:
    case Reach::Unknown:
        break;
    }
    return false;
}

QList<Finding> findings(const QString &config)
{
    const ParsedRecords parsed = parseRecords(config);
    QList<Finding> found;
    for (const Removal &removal : removalsOf(parsed)) {
        if (removal.inside)
            found += removal.inside->findings;
        else
            found.append({recordText(parsed, parsed.directives.at(removal.directive).firstLine), removal.reach});
    }
    return found;
}

QStringList dangerousLines(const QString &config)
{
    QStringList lines;
    for (const Finding &finding : findings(config)) {
        if (isDangerous(finding.reach))
            lines.append(finding.line);
    }
    return lines;
}

QString withoutDirectives(const QString &config, const std::function<bool(const Directive &)> &matches,
                          QStringList *removed)
{
    const ParsedRecords parsed = parseRecords(config);
    QList<bool> drop(parsed.records.size(), false);
    bool any = false;
    for (const Directive &directive : parsed.directives) {
        if (!matches(directive))
            continue;
        any = true;
        if (removed)
            removed->append(directive.name);
        for (qsizetype i = directive.firstLine; i <= directive.lastLine; ++i)
            drop[i] = true;
    }
    return any ? assembled(parsed, drop, {}) : config;
}

Restricted restrictUntrusted(const QString &config)
{
    // Removing lines can join what was apart; the text is read again until
    // nothing with a reach is left. A text that never settles is dropped
    // whole (openvpn then finds no config and ends).
    constexpr int kMaxPasses = 8;
    Restricted result{config, {}};
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const ParsedRecords parsed = parseRecords(result.config);
        const QList<Removal> removals = removalsOf(parsed);
        if (removals.isEmpty())
            return result;
        QList<bool> drop(parsed.records.size(), false);
        QHash<qsizetype, QByteArray> insertions;
        for (const Removal &removal : removals) {
            const Directive &directive = parsed.directives.at(removal.directive);
            qsizetype first = directive.firstLine;
            qsizetype last = directive.lastLine;
            if (removal.inside) {
                // The block's tags stay; its contents are those kept.
                ++first;
                --last;
                insertions.insert(directive.lastLine, removal.inside->contents);
                result.removed += removal.inside->names;
            } else if (!removal.replacement.isEmpty()) {
                insertions.insert(directive.lastLine + 1, removal.replacement);
                result.removed.append(directive.name);
            } else {
                result.removed.append(directive.name);
            }
            for (qsizetype i = first; i <= last; ++i)
                drop[i] = true;
        }
        result.config = assembled(parsed, drop, insertions);
    }
    result.config.clear();
    return result;
}

QStringList untrustedArguments()
{
    return {QStringLiteral("--script-security"), QStringLiteral("1")};
}

} // namespace OpenVpnDirectives
