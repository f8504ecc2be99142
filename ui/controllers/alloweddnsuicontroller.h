#pragma once

// The allowed-DNS page's controller (published as "AllowedDnsController"):
// adds, removes, imports and exports the DNS servers that stay reachable
// while the kill switch blocks traffic, through AllowedDnsController, keeps
// AllowedDnsModel in step and reports each result as a translated text.
// Only IPv4 addresses are accepted. GUI thread only.

#include <QObject>
#include <QString>

class AllowedDnsController;
class AllowedDnsModel;

class AllowedDnsUiController : public QObject
{
    Q_OBJECT

public:
    // Neither object is owned; both must outlive this one. Fills the model.
    AllowedDnsUiController(AllowedDnsController *controller, AllowedDnsModel *model, QObject *parent = nullptr);

    // The largest DNS list file an import reads.
    static constexpr qint64 kMaxImportFileSize = 1024 * 1024;

    // A dotted IPv4 address ("1.1.1.1"; no leading zeros, no mask).
    static bool isValidIpv4(const QString &text);

public slots:
    void addDns(const QString &ip);
    void removeDns(int index);
    void importDns(const QString &fileName, bool replaceExisting);
    void exportDns(const QString &fileName);
    void updateModel();

signals:
    void finished(const QString &message);
    void errorOccurred(const QString &errorMessage);

private:
    AllowedDnsController *m_controller;
    AllowedDnsModel *m_model;
};
