#include "ui/controllers/alloweddnsuicontroller.h"

#include "core/logging/logger.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/models/alloweddnsmodel.h"
#include "vpn/splittunneling/alloweddnscontroller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>

namespace {

const Logger logger(QStringLiteral("AllowedDnsUiController"));

} // namespace

AllowedDnsUiController::AllowedDnsUiController(AllowedDnsController *controller, AllowedDnsModel *model,
                                               QObject *parent)
    : QObject(parent), m_controller(controller), m_model(model)
{
    updateModel();
}

bool AllowedDnsUiController::isValidIpv4(const QString &text)
{
    static const QRegularExpression ipv4(
        QStringLiteral("^((25[0-5]|(2[0-4]|1[0-9]|[1-9]|)[0-9])(\\.(?!$)|$)){4}$"));
    // "$" would also match before a final line break: only digits and dots
    // get as far as the pattern.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c == QLatin1Char('.') || (c >= u'0' && c <= u'9'); });
    return plain && ipv4.match(text).hasMatch();
}

void AllowedDnsUiController::updateModel()
{
    m_model->updateModel(m_controller->getDnsServers());
}

void AllowedDnsUiController::addDns(const QString &ip)
{
    if (ip.isEmpty())
        return;
    if (!isValidIpv4(ip)) {
        emit errorOccurred(tr("The address does not look like a valid IP address"));
        return;
    }
    if (!m_controller->addDns(ip)) {
        emit errorOccurred(tr("DNS server already exists: %1").arg(ip));
        return;
    }
    updateModel();
    emit finished(tr("New DNS server added: %1").arg(ip));
}

void AllowedDnsUiController::removeDns(int index)
{
    const QString ip = m_model->index(index).data(AllowedDnsModel::IpRole).toString();
    m_controller->removeDns(index);
    updateModel();
    emit finished(tr("DNS server removed: %1").arg(ip));
}

void AllowedDnsUiController::importDns(const QString &fileName, bool replaceExisting)
{
    QByteArray data;
    bool isTooLarge = false;
    if (!SystemController::readFile(fileName, data, kMaxImportFileSize, isTooLarge)) {
        emit errorOccurred(isTooLarge ? tr("The file is larger than 1 MiB: %1").arg(fileName)
                                      : tr("Can't open file: %1").arg(fileName));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        emit errorOccurred(tr("Failed to parse JSON data from file: %1").arg(fileName));
        return;
    }
    if (!document.isArray()) {
        emit errorOccurred(tr("The JSON data is not an array in file: %1").arg(fileName));
        return;
    }

    QStringList servers;
    const QJsonArray entries = document.array();
    for (const QJsonValue &entry : entries) {
        const QString text = entry.toString();
        if (!isValidIpv4(text)) {
            // Text from the file: one short line in the log at most.
            QString shown = text.left(64);
            shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            logger.debug() << shown + QStringLiteral(" is not a valid IP address");
            continue;
        }
        servers.append(text);
    }
    // The list is stored in one step; a failed store leaves the old one.
    if (!m_controller->importDns(servers, replaceExisting)) {
        emit errorOccurred(tr("Can't save the DNS server list"));
        return;
    }
    updateModel();
    emit finished(tr("Import completed"));
}

void AllowedDnsUiController::exportDns(const QString &fileName)
{
    const QJsonArray servers = QJsonArray::fromStringList(m_controller->getDnsServers());
    // The file saving says whether it went through.
    if (!SystemController::saveFile(fileName, QJsonDocument(servers).toJson(QJsonDocument::Indented)))
        logger.info() << "AllowedDnsUiController::exportDns: save or share was cancelled or failed";
}
