/*
 * Declares a list model that keeps two records, the one being edited and the one last taken as
 * saved, and derives the unsaved state from their difference. A page loads with updateModel, edits
 * through the roles, asks validationErrors, and then collects the result with getProtocolConfig.
 * applyServerConfig makes a given server part the new saved state, while resetToDefaults changes
 * only the edited record.
 */
#pragma once

// The Xray server settings behind the Xray settings pages (main settings,
// security, transport, flow, XHTTP padding and multiplexing): every setting
// of the server part as a role of one row, the choice lists and mKCP
// defaults the pages offer, the checks of host, SNI, path and port, and
// whether the edited settings differ from those last loaded.

#include "core/catalogue/containerprops.h"
#include "core/configs/xrayprotocolconfig.h"

#include <QAbstractListModel>
#include <QStringList>

// QML can bind to hasUnsavedChanges, for instance to enable a save button; the binding is
// refreshed by the signal alone, so every change of state has to emit it.
class XrayConfigModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)

public:
    // Numbering starts just above Qt::UserRole to stay clear of Qt's built-in roles. Each entry is
    // matched by a case in textField or boolField and a name in roleNames; an entry without a case
    // makes data return an invalid value and setData return false.
    enum Roles {
        SiteRole = Qt::UserRole + 1,
        PortRole,
        TransportRole,
        SecurityRole,
        FlowRole,
        FingerprintRole,
        SniRole,
        AlpnRole,
        XhttpModeRole,
        XhttpHostRole,
        XhttpPathRole,
        XhttpHeadersTemplateRole,
        XhttpUplinkMethodRole,
        XhttpDisableGrpcRole,
        XhttpDisableSseRole,
        XhttpSessionPlacementRole,
        XhttpSessionKeyRole,
        XhttpSeqPlacementRole,
        XhttpSeqKeyRole,
        XhttpUplinkDataPlacementRole,
        XhttpUplinkDataKeyRole,
        XhttpUplinkChunkSizeRole,
        XhttpScMaxBufferedPostsRole,
        XhttpScMaxEachPostBytesMinRole,
        XhttpScMaxEachPostBytesMaxRole,
        XhttpScMinPostsIntervalMsMinRole,
        XhttpScMinPostsIntervalMsMaxRole,
        XhttpScStreamUpServerSecsMinRole,
        XhttpScStreamUpServerSecsMaxRole,
        MkcpTtiRole,
        MkcpUplinkCapacityRole,
        MkcpDownlinkCapacityRole,
        MkcpReadBufferSizeRole,
        MkcpWriteBufferSizeRole,
        MkcpCongestionRole,
        XPaddingBytesMinRole,
        XPaddingBytesMaxRole,
        XPaddingObfsModeRole,
        XPaddingKeyRole,
        XPaddingHeaderRole,
        XPaddingPlacementRole,
        XPaddingMethodRole,
        XmuxEnabledRole,
        XmuxMaxConcurrencyMinRole,
        XmuxMaxConcurrencyMaxRole,
        XmuxMaxConnectionsMinRole,
        XmuxMaxConnectionsMaxRole,
        XmuxCMaxReuseTimesMinRole,
        XmuxCMaxReuseTimesMaxRole,
        XmuxHMaxRequestTimesMinRole,
        XmuxHMaxRequestTimesMaxRole,
        XmuxHMaxReusableSecsMinRole,
        XmuxHMaxReusableSecsMaxRole,
        XmuxHKeepAlivePeriodRole,
    };

    explicit XrayConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // The choice lists return the very strings that are stored in the record, not translated
    // labels. Changing a spelling here therefore means changing the defaults and comparisons that
    // use it, and records stored with the old spelling would no longer match.
    Q_INVOKABLE QStringList flowOptions() const;
    Q_INVOKABLE QStringList securityOptions() const;
    Q_INVOKABLE QStringList transportOptions() const;
    Q_INVOKABLE QStringList fingerprintOptions() const;
    Q_INVOKABLE QStringList alpnOptions() const;
    Q_INVOKABLE QStringList xhttpModeOptions() const;
    Q_INVOKABLE QStringList xhttpHeadersTemplateOptions() const;
    Q_INVOKABLE QStringList xhttpUplinkMethodOptions() const;
    Q_INVOKABLE QStringList xhttpSessionPlacementOptions() const;
    Q_INVOKABLE QStringList xhttpSessionKeyOptions() const;
    Q_INVOKABLE QStringList xhttpSeqPlacementOptions() const;
    Q_INVOKABLE QStringList xhttpUplinkDataPlacementOptions() const;
    Q_INVOKABLE QStringList xPaddingPlacementOptions() const;
    Q_INVOKABLE QStringList xPaddingMethodOptions() const;

    // Suggested values for the pages to show; calling these does not write to the record.
    Q_INVOKABLE QString mkcpDefaultTti() const;
    Q_INVOKABLE QString mkcpDefaultUplinkCapacity() const;
    Q_INVOKABLE QString mkcpDefaultDownlinkCapacity() const;
    Q_INVOKABLE QString mkcpDefaultReadBufferSize() const;
    Q_INVOKABLE QString mkcpDefaultWriteBufferSize() const;

    // These three checks accept an empty text, so a page can call them while a field is still
    // blank. They work on the argument and do not look at the record.
    Q_INVOKABLE bool isValidHost(const QString &host) const;
    Q_INVOKABLE bool isValidSni(const QString &sni) const;
    Q_INVOKABLE bool isValidPath(const QString &path) const;
    // Translated messages of the settings that cannot be saved as they are.
    Q_INVOKABLE QStringList validationErrors() const;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::XrayProtocolConfig &protocolConfig);
    // Not const: it may clear the client part of the edited record before returning it.
    tessaro::XrayProtocolConfig getProtocolConfig();
    bool isServerSettingsEqual() const;
    bool hasUnsavedChanges() const;
    void resetToDefaults();
    void applyServerConfig(const tessaro::XrayServerConfig &serverConfig);

signals:
    // Carries no value, so listeners read the property again. It is emitted when the state flips,
    // not on each edit.
    void hasUnsavedChangesChanged();

private:
    // The body is in the source file, so the template can be used only by the code there. The
    // change is passed in as a callable and runs exactly once, between the two comparisons.
    template <typename Change>
    void withChangeNotice(Change change);

    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    // The record the roles read and write, including edits that are not saved yet.
    tessaro::XrayProtocolConfig m_current;
    // The reference for the comparison, replaced only by updateModel and applyServerConfig. Until
    // one of them has run it is a default record, like m_current.
    tessaro::XrayProtocolConfig m_saved;
};
