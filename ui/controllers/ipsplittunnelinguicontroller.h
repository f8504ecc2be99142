#pragma once

// The site split-tunnelling page's controller (published as
// "IpSplitTunnelingController"): adds, removes, imports and exports the
// sites of the current route mode through IpSplitTunnelingController, keeps
// IpSplitTunnelingModel in step and reports each result as a translated
// text (finished or errorOccurred). GUI thread only.

#include <QObject>
#include <QString>

class IpSplitTunnelingController;
class IpSplitTunnelingModel;

class IpSplitTunnelingUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int routeMode READ getRouteMode WRITE setRouteMode NOTIFY routeModeChanged)
    Q_PROPERTY(bool isSplitTunnelingEnabled READ isSplitTunnelingEnabled NOTIFY isSplitTunnelingEnabledChanged)

public:
    // Neither object is owned; both must outlive this one. Fills the model.
    IpSplitTunnelingUiController(IpSplitTunnelingController *controller, IpSplitTunnelingModel *model,
                                 QObject *parent = nullptr);

    // The largest site list file an import reads.
    static constexpr qint64 kMaxImportFileSize = 1024 * 1024;

public slots:
    // Why the text cannot be listed as a site (an IPv4 address or network,
    // or a domain name, possibly inside a URL), or an empty text when it can.
    QString siteError(const QString &text) const;
    void addSite(const QString &hostname);
    void removeSite(int index);
    void removeSites();
    // Reads the file here and the list in it on a worker; finished or
    // errorOccurred follows when the list has been read and merged.
    void importSites(const QString &fileName, bool replaceExisting);
    void exportSites(const QString &fileName);
    void toggleSplitTunneling(bool enabled);
    void setRouteMode(int routeMode);
    int getRouteMode() const;
    bool isSplitTunnelingEnabled() const;
    void updateModel();

signals:
    void routeModeChanged();
    void isSplitTunnelingEnabledChanged();
    void finished(const QString &message);
    void errorOccurred(const QString &errorMessage);

private:
    IpSplitTunnelingController *m_controller;
    IpSplitTunnelingModel *m_model;
};
