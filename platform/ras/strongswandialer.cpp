/*
 * Turns phone-book entries into strongSwan connections and runs each dial on its own thread
 * through the swanctl program. Entries and sessions sit in two maps under one mutex, which is
 * released before a swanctl run or a join, so a slow charon does not block other calls. An entry
 * must be set before its IPsec text is read and before it is dialled; dial renders it to
 * swanctl.conf, then the session thread loads, initiates and watches it. A session's cancelled
 * flag stops its thread from outside, and its ended flag lets a later dial or hangUp collect it.
 */
#include "platform/ras/strongswandialer.h"

#include "platform/ras/boundedrun.h"

#include <QDir>
#include <QFile>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <chrono>

namespace tessaro::platform {

namespace {

constexpr int kLoadMs = 15000;
constexpr int kInitiateSeconds = 30;
// swanctl gives up by itself after 30 s; the bound of 35000 ms leaves it 5 s more to print its
// log, which failureOf needs to choose the error.
constexpr int kInitiateMs = (kInitiateSeconds + 5) * 1000;
constexpr int kTerminateMs = 10000;
constexpr int kListMs = 5000;
constexpr auto kWatchInterval = std::chrono::milliseconds(1000);
// Ten sleeps of 100 ms make up one watch interval, so a cancelled session wakes after about one
// sleep instead of a whole second.
constexpr auto kCancelPoll = std::chrono::milliseconds(100);
constexpr unsigned kErrorInvalidHandle = 6;

// Parameters of the system command, by name, and their strongSwan words.
const QMap<QString, QString> &ikeEncryption()
{
    // Keys are matched with their exact case. parseIpsecArguments recognises an AEAD cipher by the
    // "gcm" in the word on the right, so a new GCM entry must keep it.
    static const QMap<QString, QString> map{{QStringLiteral("AES128"), QStringLiteral("aes128")},
                                            {QStringLiteral("AES192"), QStringLiteral("aes192")},
                                            {QStringLiteral("AES256"), QStringLiteral("aes256")},
                                            {QStringLiteral("GCMAES128"), QStringLiteral("aes128gcm16")},
                                            {QStringLiteral("GCMAES256"), QStringLiteral("aes256gcm16")}};
    return map;
}

const QMap<QString, QString> &ikeIntegrity()
{
    static const QMap<QString, QString> map{{QStringLiteral("SHA196"), QStringLiteral("sha1")},
                                            {QStringLiteral("SHA256"), QStringLiteral("sha256")},
                                            {QStringLiteral("SHA384"), QStringLiteral("sha384")}};
    return map;
}

const QMap<QString, QString> &dhGroups()
{
    static const QMap<QString, QString> map{{QStringLiteral("Group14"), QStringLiteral("modp2048")},
                                            {QStringLiteral("ECP256"), QStringLiteral("ecp256")},
                                            {QStringLiteral("ECP384"), QStringLiteral("ecp384")},
                                            {QStringLiteral("Group24"), QStringLiteral("modp2048s256")}};
    return map;
}

const QMap<QString, QString> &pfsGroups()
{
    // No key stands for going without PFS: an argument text with any other group makes the whole
    // parse return empty proposals.
    static const QMap<QString, QString> map{{QStringLiteral("PFS2048"), QStringLiteral("modp2048")},
                                            {QStringLiteral("ECP256"), QStringLiteral("ecp256")},
                                            {QStringLiteral("ECP384"), QStringLiteral("ecp384")},
                                            {QStringLiteral("PFS24"), QStringLiteral("modp2048s256")}};
    return map;
}

const QMap<QString, QString> &espCiphers()
{
    static const QMap<QString, QString> map{{QStringLiteral("GCMAES128"), QStringLiteral("aes128gcm16")},
                                            {QStringLiteral("GCMAES192"), QStringLiteral("aes192gcm16")},
                                            {QStringLiteral("GCMAES256"), QStringLiteral("aes256gcm16")},
                                            {QStringLiteral("AES128"), QStringLiteral("aes128")},
                                            {QStringLiteral("AES256"), QStringLiteral("aes256")}};
    return map;
}

// Integrity for a CBC cipher of ESP (GCM carries its own).
const QMap<QString, QString> &espIntegrity()
{
    // The GCM names map to an empty word: they are known but add nothing to the proposal. A lookup
    // must therefore ask contains(), since an empty result alone does not mean an unknown name.
    static const QMap<QString, QString> map{{QStringLiteral("GCMAES128"), QString()},
                                            {QStringLiteral("GCMAES192"), QString()},
                                            {QStringLiteral("GCMAES256"), QString()},
                                            {QStringLiteral("SHA196"), QStringLiteral("sha1")},
                                            {QStringLiteral("SHA256128"), QStringLiteral("sha256")}};
    return map;
}

// A host goes into swanctl.conf: a name or an address, nothing else.
bool isSafeHost(const QString &host)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.:-]{1,128}$"));
    return pattern.match(host).hasMatch();
}

// What the initiate's log says about a failed connection.
unsigned failureOf(const QByteArray &log)
{
    // Tested first, so a log that also holds one of the phrases below still reports the missing
    // certificate or key.
    if (log.contains("no private key found") || log.contains("no certificate found"))
        return kErrorNoMachineCertificate;
    if (log.contains("AUTHENTICATION_FAILED") || log.contains("no trusted") ||
        log.contains("constraint check failed") || log.contains("authentication of") ||
        log.contains("does not match"))
        return kErrorAuthenticationFailed;
    // The fallback for every other log, an empty one included.
    return kErrorServerUnreachable;
}

bool mkOwnerOnlyPath(const QString &dir)
{
    // mkpath also succeeds for a folder that already exists, so the permissions are set again on
    // each call and a wider folder is narrowed to its owner.
    return QDir().mkpath(dir) &&
           QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

StrongSwanDialer::StrongSwanDialer(const StrongSwanEndpoint &endpoint) : m_endpoint(endpoint) {}

// Joins every session thread, because each uses this object's endpoint and must not outlive it.
// Only the threads are stopped: no terminate is sent to charon here, unlike in hangUp.
StrongSwanDialer::~StrongSwanDialer()
{
    std::map<DialHandle, std::shared_ptr<Session>> sessions;
    {
        QMutexLocker lock(&m_mutex);
        sessions.swap(m_sessions);
    }
    for (auto &[handle, session] : sessions) {
        session->cancelled = true;
        if (session->thread.joinable())
            session->thread.join();
    }
}

// Example: EncryptionMethod AES256, IntegrityCheckMethod SHA256, DHGroup Group14 give the IKE
// proposal "aes256-sha256-modp2048"; CipherTransformConstants and AuthenticationTransformConstants
// GCMAES128 with PfsGroup PFS2048 give the ESP proposal "aes128gcm16-modp2048". All six parameters
// are required.
IpsecProposals StrongSwanDialer::parseIpsecArguments(const QString &nativeArguments)
{
    QMap<QString, QString> values;
    // A value must start with a letter or digit, so the quoted text after -ConnectionName is not
    // taken as one. When a parameter is repeated, the last value wins.
    static const QRegularExpression option(QStringLiteral("-(\\w+)\\s+([A-Za-z0-9]+)"));
    for (auto it = option.globalMatch(nativeArguments); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        values.insert(match.captured(1), match.captured(2));
    }
    const auto word = [&](const QMap<QString, QString> &map, const QString &key, bool *ok) {
        // A missing parameter reads as an empty string, which is a key of none of the maps, so it
        // clears ok just like an unknown value.
        const QString value = values.value(key);
        if (!map.contains(value))
            *ok = false;
        return map.value(value);
    };
    bool ok = true;
    const QString encryption = word(ikeEncryption(), QStringLiteral("EncryptionMethod"), &ok);
    const QString integrity = word(ikeIntegrity(), QStringLiteral("IntegrityCheckMethod"), &ok);
    const QString dh = word(dhGroups(), QStringLiteral("DHGroup"), &ok);
    const QString cipher = word(espCiphers(), QStringLiteral("CipherTransformConstants"), &ok);
    const QString espAuth = word(espIntegrity(), QStringLiteral("AuthenticationTransformConstants"), &ok);
    const QString pfs = word(pfsGroups(), QStringLiteral("PfsGroup"), &ok);
    // A GCM cipher has no separate integrity; a CBC cipher needs one.
    const bool aead = cipher.contains(QLatin1String("gcm"));
    // Refuses mixed pairs: GCMAES256 with SHA256128 has true on the left and false on the right,
    // AES256 with GCMAES256 the reverse.
    if (!ok || aead != espAuth.isEmpty())
        return {};
    IpsecProposals proposals;
    // With an AEAD cipher the hash serves only as the pseudo-random function, which strongSwan
    // writes with a prf prefix: GCMAES256, SHA384 and ECP384 become
    // "aes256gcm16-prfsha384-ecp384".
    const bool ikeAead = encryption.contains(QLatin1String("gcm"));
    proposals.ike = QStringList{encryption, (ikeAead ? QStringLiteral("prf") : QString()) + integrity, dh}.join(
        QLatin1Char('-'));
    proposals.esp = (aead ? QStringList{cipher, pfs} : QStringList{cipher, espAuth, pfs}).join(QLatin1Char('-'));
    return proposals;
}

QString StrongSwanDialer::connectionName(const QString &entryName)
{
    QString name;
    // Replaces one character by one, so the length is kept: "Office VPN é" becomes "Office_VPN__".
    // The limit of 128 is needed because isLetterOrNumber also accepts letters outside ASCII. The
    // result is used both as a section name in swanctl.conf and as a swanctl argument.
    for (const QChar c : entryName)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return name;
}

bool StrongSwanDialer::canDial() const
{
    return m_endpoint.isAnswering();
}

QString StrongSwanDialer::swanctlProgram() const
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("swanctl"));
    if (!found.isEmpty())
        return found;
    // The sbin folders are often absent from an ordinary user's PATH, so they are searched
    // separately.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("swanctl"),
                                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return system.isEmpty() ? QStringLiteral("swanctl") : system;
}

QStringList StrongSwanDialer::uriArguments() const
{
    return {QStringLiteral("--uri"), m_endpoint.viciUri};
}

unsigned StrongSwanDialer::validateEntryName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return kErrorInvalidName;
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(name) ? kErrorAlreadyExists : kErrorSuccess;
}

unsigned StrongSwanDialer::setEntryProperties(const QString &name, const DialEntry &entry)
{
    if (name.trimmed().isEmpty())
        return kErrorInvalidName;
    // The host is written unquoted into swanctl.conf, where spaces or braces would change the
    // structure. An empty host fails too, as the pattern wants at least one character.
    if (entry.localPhoneNumber.size() > kMaxPhoneNumberLength || !isSafeHost(entry.localPhoneNumber))
        return kErrorInvalidParameter;
    QMutexLocker lock(&m_mutex);
    // Only the properties are replaced; proposals read earlier for this name stay in force.
    m_entries[name].properties = entry;
    return kErrorSuccess;
}

unsigned StrongSwanDialer::deleteEntry(const QString &name)
{
    // The entry leaves the map first, so no new dial can find it while charon is being updated.
    // Sessions are not touched: a dial under way goes on until hangUp.
    bool known = false;
    {
        QMutexLocker lock(&m_mutex);
        known = m_entries.remove(name) > 0;
    }
    // The connection loaded for a dial of this entry (also one of an earlier
    // run of the client) is unloaded: the client's charon keeps none but
    // what a configuration without connections leaves.
    const bool hadFile = QFile::exists(m_endpoint.swanctlConf());
    // One swanctl.conf serves all entries, so the file may hold the connection of another entry
    // than name. Loading an empty connections section makes swanctl unload what charon still has;
    // with no charon answering, only the file is removed.
    if (hadFile) {
        if (writeSwanctlConf(QStringLiteral("connections {\n}\n")) && m_endpoint.isAnswering())
            runBounded(swanctlProgram(),
                       QStringList{QStringLiteral("--load-conns"), QStringLiteral("--file"), m_endpoint.swanctlConf()} +
                           uriArguments(),
                       kLoadMs);
        QFile::remove(m_endpoint.swanctlConf());
    }
    // A leftover file counts as success even when the name is unknown, which is how an entry of an
    // earlier run is cleaned up.
    return known || hadFile ? kErrorSuccess : kErrorCannotFindPhonebookEntry;
}

void StrongSwanDialer::runIpsecConfiguration(const QString &nativeArguments, int)
{
    // The name is taken from between single quotes. Without a match it is empty, and as
    // setEntryProperties refuses blank names, nothing is stored then.
    static const QRegularExpression connection(QStringLiteral("-ConnectionName\\s+'([^']*)'"));
    const QString name = connection.match(nativeArguments).captured(1);
    const IpsecProposals proposals = parseIpsecArguments(nativeArguments);
    QMutexLocker lock(&m_mutex);
    // No process is started, so the wait time goes unused. Text that cannot be parsed replaces
    // earlier proposals with empty ones, and connectionConf then leaves both proposal lines out,
    // so strongSwan's defaults apply.
    if (m_entries.contains(name))
        m_entries[name].proposals = proposals;
}

// The connection and its child get the same name, which lets runSession initiate by --child and
// terminate or list by --ike with one string. The remote id is the dialled host, so the server's
// certificate has to carry that name or address.
QString StrongSwanDialer::connectionConf(const QString &connection, const Entry &entry) const
{
    const QString host = entry.properties.localPhoneNumber;
    QStringList caFiles = QDir(m_endpoint.caFolder()).entryList({QStringLiteral("*.pem")}, QDir::Files, QDir::Name);
    QStringList lines{QStringLiteral("connections {"),
                      QStringLiteral("  %1 {").arg(connection),
                      QStringLiteral("    version = 2"),
                      QStringLiteral("    encap = yes"),
                      QStringLiteral("    remote_addrs = %1").arg(host),
                      QStringLiteral("    vips = 0.0.0.0"),
                      QStringLiteral("    keyingtries = %1").arg(qMax(1u, entry.properties.redialCount))};
    if (entry.proposals.isValid())
        lines << QStringLiteral("    proposals = %1").arg(entry.proposals.ike);
    lines << QStringLiteral("    local {") << QStringLiteral("      auth = pubkey")
          << QStringLiteral("      certs = %1").arg(QFileInfo(m_endpoint.certificateFile()).fileName())
          << QStringLiteral("    }") << QStringLiteral("    remote {") << QStringLiteral("      auth = pubkey")
          << QStringLiteral("      id = %1").arg(host);
    // The server must be vouched for by the CAs of the imported bundle.
    if (!caFiles.isEmpty())
        lines << QStringLiteral("      cacerts = %1").arg(caFiles.join(QLatin1Char(',')));
    lines << QStringLiteral("    }") << QStringLiteral("    children {") << QStringLiteral("      %1 {").arg(connection)
          << QStringLiteral("        remote_ts = 0.0.0.0/0");
    if (entry.proposals.isValid())
        lines << QStringLiteral("        esp_proposals = %1").arg(entry.proposals.esp);
    lines << QStringLiteral("      }") << QStringLiteral("    }") << QStringLiteral("  }") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool StrongSwanDialer::writeSwanctlConf(const QString &text) const
{
    if (!mkOwnerOnlyPath(m_endpoint.storeDir))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so swanctl never reads a
    // half-written configuration. The permissions are narrowed before the text goes in, and a
    // failed write makes commit return false.
    QSaveFile file(m_endpoint.swanctlConf());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.toUtf8());
    return file.commit();
}

// ended is the last thing a session thread sets, so joining a session returned here takes hardly
// any time. Once erased, a session can no longer be found by its handle.
std::vector<std::shared_ptr<StrongSwanDialer::Session>> StrongSwanDialer::takeEndedSessions()
{
    std::vector<std::shared_ptr<Session>> ended;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->second->ended) {
            ended.push_back(it->second);
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

unsigned StrongSwanDialer::dial(const QString &entryName, DialCallback callback, DialHandle *handle)
{
    std::vector<std::shared_ptr<Session>> ended;
    Entry entry;
    auto session = std::make_shared<Session>();
    session->connection = connectionName(entryName);
    {
        QMutexLocker lock(&m_mutex);
        ended = takeEndedSessions();
        if (!m_entries.contains(entryName))
            return kErrorCannotFindPhonebookEntry;
        entry = m_entries.value(entryName);
    }
    // Joined outside the lock; a std::thread must be joined before its session is destroyed.
    for (const auto &old : ended)
        if (old->thread.joinable())
            old->thread.join();
    // Asked again here, since charon may have stopped after the driver's canDial check.
    if (!m_endpoint.isAnswering())
        return kErrorNotSupported;
    if (!writeSwanctlConf(connectionConf(session->connection, entry)))
        return kErrorInvalidParameter;

    // Held until the thread is stored, so neither hangUp nor takeEndedSessions sees a session
    // without its thread, even if that thread ends at once. The handle is written before the
    // thread starts, so the first callback may already use it, possibly before dial has returned.
    QMutexLocker lock(&m_mutex);
    const DialHandle dialled = m_nextHandle++;
    *handle = dialled;
    m_sessions.emplace(dialled, session);
    // The thread holds a reference of its own: a session it still runs
    // outlives its removal from the map.
    session->thread = std::thread([this, session, callback] {
        runSession(session.get(), callback);
        session->ended = true;
    });
    return kErrorSuccess;
}

void StrongSwanDialer::runSession(Session *session, DialCallback callback) const
{
    // A cancelled session stays silent. As hangUp sets the flag and then joins, no callback of
    // that session runs after hangUp returns.
    const auto notify = [&](unsigned state, unsigned error = 0) {
        if (!session->cancelled && callback)
            callback(kDialEventMessage, state, error);
    };
    const QString program = swanctlProgram();
    notify(dial_state::OpenPort);

    // Checked before swanctl is run, so a missing import gets its own error rather than a general
    // load failure.
    if (!QFile::exists(m_endpoint.certificateFile()) || !QFile::exists(m_endpoint.privateKeyFile())) {
        notify(dial_state::AuthNotify, kErrorNoMachineCertificate);
        return;
    }
    const BoundedRunResult loaded = runBounded(
        program, QStringList{QStringLiteral("--load-all"), QStringLiteral("--file"), m_endpoint.swanctlConf()} + uriArguments(),
        kLoadMs, &session->cancelled);
    if (!loaded.succeeded()) {
        qWarning().noquote() << "IKEv2 connection not loaded:" << QString::fromUtf8(loaded.output.right(2000)).trimmed();
        // At this stage no server has been contacted, so a log that looks like a refused
        // authentication is reported as unreachable; only a missing key or certificate keeps its
        // own code.
        notify(dial_state::AuthNotify, failureOf(loaded.output) == kErrorNoMachineCertificate
                                           ? kErrorNoMachineCertificate
                                           : kErrorServerUnreachable);
        return;
    }
    notify(dial_state::Authenticate);

    const BoundedRunResult initiated =
        runBounded(program,
                   QStringList{QStringLiteral("--initiate"), QStringLiteral("--child"), session->connection,
                               QStringLiteral("--timeout"), QString::number(kInitiateSeconds)} +
                       uriArguments(),
                   kInitiateMs, &session->cancelled);
    // No cleanup is needed on this path, because hangUp sends the terminate itself after joining
    // this thread.
    if (session->cancelled)
        return;
    if (!initiated.succeeded()) {
        // charon's account names certificates and addresses, never keys.
        qWarning().noquote() << "IKEv2 connection failed:" << QString::fromUtf8(initiated.output.right(2000)).trimmed();
        // Nothing half-made stays behind in charon.
        runBounded(program,
                   QStringList{QStringLiteral("--terminate"), QStringLiteral("--ike"), session->connection,
                               QStringLiteral("--force")} +
                       uriArguments(),
                   kTerminateMs, &session->cancelled);
        notify(dial_state::AuthNotify, failureOf(initiated.output));
        return;
    }
    notify(dial_state::Connected);

    // Watch for a drop until the connection is hung up.
    const QByteArray marker = session->connection.toUtf8() + ": #";
    // Leaves the loop on a hang-up, without a notification, or on a drop, with Disconnected. After
    // a drop the session stays in the map, marked ended, until hangUp or the next dial takes it.
    while (!session->cancelled) {
        for (auto waited = std::chrono::milliseconds(0); waited < kWatchInterval && !session->cancelled;
             waited += kCancelPoll)
            std::this_thread::sleep_for(kCancelPoll);
        if (session->cancelled)
            return;
        const BoundedRunResult listed = runBounded(
            program, QStringList{QStringLiteral("--list-sas"), QStringLiteral("--ike"), session->connection} + uriArguments(),
            kListMs, &session->cancelled);
        if (session->cancelled)
            return;
        // The listing must show this connection's line, such as "Office_VPN: #1, ESTABLISHED". A
        // listing that fails or times out also counts as a drop.
        if (!listed.succeeded() || !listed.output.contains(marker) || !listed.output.contains("ESTABLISHED")) {
            notify(dial_state::Disconnected);
            return;
        }
    }
}

// Must not be called from the dial callback, as it joins the thread that the callback runs on. The
// order matters: the thread is stopped first, so it cannot still be initiating when the terminate
// goes out.
unsigned StrongSwanDialer::hangUp(DialHandle handle)
{
    std::shared_ptr<Session> session;
    std::vector<std::shared_ptr<Session>> ended;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_sessions.find(handle);
        if (it == m_sessions.end())
            return kErrorSuccess; // nothing of this handle is connected
        session = it->second;
        // Erasing under the lock means only one caller gets to join this thread; a second hangUp
        // with the same handle finds nothing and succeeds.
        m_sessions.erase(it);
        ended = takeEndedSessions();
    }
    session->cancelled = true;
    if (session->thread.joinable())
        session->thread.join();
    for (const auto &old : ended)
        if (old->thread.joinable())
            old->thread.join();
    if (!m_endpoint.isAnswering())
        return kErrorSuccess; // no charon, no connection
    // Runs without the session's cancelled flag, which is already set and would stop this command
    // too.
    const BoundedRunResult terminated = runBounded(
        swanctlProgram(),
        QStringList{QStringLiteral("--terminate"), QStringLiteral("--ike"), session->connection, QStringLiteral("--force")} +
            uriArguments(),
        kTerminateMs);
    // "no matching SAs" is a connection already gone: only a run that could
    // not finish leaves one behind.
    return terminated.started && !terminated.timedOut ? kErrorSuccess : kErrorInvalidHandle;
}

} // namespace tessaro::platform
