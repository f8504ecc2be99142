<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="my_MM">
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs file saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Halvorine — быстрый, современный и безопасный протокол. Он обеспечивает высокую скорость и стабильную работу даже в сложных сетевых условиях.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
