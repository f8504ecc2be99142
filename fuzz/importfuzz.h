#pragma once

// An import controller for the fuzz targets of the import readers: over an
// unencrypted settings store in a private temporary folder, so that nothing
// touches the user's settings or keyring. The readers only ask the store for
// the next free server name.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "transfer/import/importcontroller.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline ImportController &fuzzImportController()
{
    static QTemporaryDir folder;
    static const bool configured = [] {
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        qputenv("HOME", folder.path().toUtf8());
        return true;
    }();
    Q_UNUSED(configured);
    static SecureQSettings settings(QStringLiteral("QuenvarFuzz"), QStringLiteral("import"), nullptr, false);
    static SecureServersRepository servers(&settings);
    static SecureAppSettingsRepository appSettings(&settings);
    static ImportController controller(&servers, &appSettings);
    return controller;
}

inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
