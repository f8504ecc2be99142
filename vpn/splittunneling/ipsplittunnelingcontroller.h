#pragma once

// The user's site list of split tunnelling for the current site route mode:
// each entry is the text the user entered (a host name, an IPv4 address or an
// IPv4 network) with the IPv4 address last resolved for it. New names are
// resolved in the background. The list mirrors the stored map of the mode in
// the application settings; the connection reads the stored maps directly.

#include "core/settings/splittunnelingtypes.h"

#include <QByteArray>
#include <QHostInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

#include <utility>

class SecureAppSettingsRepository;

class IpSplitTunnelingController : public QObject
{
    Q_OBJECT

public:
    using RouteMode = tessaro::route_mode_ns::RouteMode;
    using Site = std::pair<QString, QString>; // entered text, resolved address

    // A stored mode "all sites" (also an unset one) becomes "only listed
    // sites" and is stored so.
    explicit IpSplitTunnelingController(SecureAppSettingsRepository *repository, QObject *parent = nullptr);

    // Adds the host part of text. False for text that is neither an IPv4
    // address or network nor a dotted name, and for a name already listed.
    // A name is resolved in the background.
    bool addSite(const QString &text);
    // Removes the first entry entered as hostname; false when there is none.
    bool removeSite(const QString &hostname);
    // Empties the list of the current mode.
    void removeSites();

    // Switches to the list of mode and stores the mode.
    void setRouteMode(RouteMode mode);
    RouteMode getRouteMode() const { return m_routeMode; }
    QList<Site> getSites() const { return m_sites; }

    bool isSplitTunnelingEnabled() const;
    void toggleSplitTunneling(bool enabled);

    // The list as an indented JSON array of {"hostname", "ip"} objects.
    QByteArray exportSites() const;
    // Reads such an array. Entries whose hostname is not a valid site, or
    // whose ip is neither empty nor an IPv4 address, are skipped;
    // replaceExisting drops the current list first. False (with
    // errorMessage set) when the data is not a JSON array.
    bool importSites(const QByteArray &data, bool replaceExisting, QString &errorMessage);
    // The reading step of importSites alone: the valid entries of data by
    // site, or nothing (with errorMessage set). No state; safe on any thread.
    static std::optional<QMap<QString, QString>> readSites(const QByteArray &data, QString &errorMessage);
    // The storing step of importSites: the entries read merged into the list
    // and stored.
    void mergeSites(const QMap<QString, QString> &sites, bool replaceExisting);

    // The host part of a URL or site text: schemes and any path dropped; an
    // IPv4 network ("10.0.0.0/8") stays as it is.
    static QString normalizeSiteText(const QString &text);
    // True for a dotted host name (letters, digits, "-" and "_" between the
    // dots, at most 253 characters), an IPv4 address or an IPv4 network;
    // digits and dots that are no valid address ("300.1.2.3", "1.2.3") and
    // any other text (white space, line feeds, "$(...)") are refused.
    static bool isValidSiteText(const QString &text);

public slots:
    void onHostResolved(const QHostInfo &hostInfo);

private:
    void loadSites();
    void followStoredSites();
    bool addSiteEntry(const QString &hostname, const QString &ip);
    static bool isIpv4OrNetwork(const QString &text);

    SecureAppSettingsRepository *m_repository;
    RouteMode m_routeMode = tessaro::route_mode_ns::VpnOnlyForwardSites;
    QList<Site> m_sites;
};
