<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введите цифры с картинки, чтобы продолжить</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>Новая картинка</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>Цифры с картинки</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Connect</source>
        <translation>Enter the digits from the image to continue&lt;/source&gt;
        &lt;translation&gt;Введите цифры с картинки, чтобы продолжить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;New image&lt;/source&gt;
        &lt;translation&gt;Новая картинка&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Digits from the image&lt;/source&gt;
        &lt;translation&gt;Цифры с картинки&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;_ _ _ _ _ _&lt;/source&gt;
        &lt;translation&gt;_ _ _ _ _ _&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Continue&lt;/source&gt;
        &lt;translation&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Close&lt;/source&gt;
        &lt;translation&gt;Закрыть&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;ChangelogDrawer&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Update&lt;/source&gt;
        &lt;translation&gt;Обновить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Skip&lt;/source&gt;
        &lt;translation&gt;Пропустить&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;HeaderType&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Back&lt;/source&gt;
        &lt;translation&gt;Назад&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageHome&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Connect</translation>
    </message>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>Нельзя сменить сервер при активном подключении</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>Нельзя отключиться во время подготовки конфигурации</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>Логирование включено</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>Включён тестовый шлюз</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>Раздельное туннелирование включено</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>Раздельное туннелирование выключено</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Настройки сервера</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>Подписка истекла. Продлите её</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>Подписка скоро истекает</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>Settings&lt;/source&gt;
        &lt;translation&gt;Настройки&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageSetupWizardConfigSource&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Connection&lt;/source&gt;
        &lt;translation&gt;Подключение&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Open config file</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>Файлы конфигурации (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>Вставьте ключ</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>Continue&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Other connection options</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ для подключения</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>Файл с настройками подключения</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>Установка сервисов на ваш собственный сервер по SSH</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>Свой VPN-сервер</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Восстановить из резервной копии</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>Открыть файл резервной копии</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>Файлы резервных копий (*.backup)</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>Включить логи</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>Сохранить логи клиента</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>Save&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Сохранить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Logs files (*.log)</translation>
    </message>
    <message>
        <source>Logs file saved</source>
        <translation>Файл логов сохранён</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>Тег поддержки</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP-адрес не может быть пустым</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>Введите адрес в формате 255.255.255.255:88</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>Логин не может быть пустым</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>Пароль или закрытый ключ не может быть пустым</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>Настройте ваш сервер</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>IP-адрес сервера [:порт]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>Имя пользователя SSH</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>Пароль или закрытый SSH-ключ</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>Закрытый ключ вставляется целиком, от строки BEGIN до строки END; для ключа с парольной фразой она будет запрошена при проверке подключения.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>Continue&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageSetupWizardEasy&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Choose Installation Type</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>Выберите VPN-протокол</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Continue&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Skip setup</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>Этот сервер уже добавлен в приложение</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>Сервер занят: другая программа устанавливает пакеты. Установка ждёт её завершения; её можно отменить.</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>Обычно это занимает не больше 5 минут</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>Отменить установку</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>Давайте начнём</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>Let&apos;s get started&lt;/source&gt;
        &lt;translation&gt;Давайте начнём&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Continue&lt;/source&gt;
        &lt;translation&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageSetupWizardTextKey&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;A line that starts with vpn://...</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ для подключения</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>Continue&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Продолжить&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageSetupWizardViewConfig&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;New connection</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>Используйте коды подключения только из источников, которым доверяете. Коды из открытых источников могли быть созданы для перехвата ваших данных.</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>Превратить в подключение TessaroWG</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>Свернуть содержимое</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>Показать содержимое</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>Логирование отключено через 14 дней, файлы логов удалены</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>Настройки восстановлены из файла резервной копии</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>Логирование включено. Через 14 дней оно отключится автоматически, а все файлы логов будут удалены.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>Добавить подключение</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>Пароль закрытого ключа</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
        <translation>Share&lt;/source&gt;
        &lt;translation&gt;Поделиться&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PageStart&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Logging was disabled after 14 days, log files were deleted&lt;/source&gt;
        &lt;translation&gt;Логирование отключено через 14 дней, файлы логов удалены&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Settings restored from backup file&lt;/source&gt;
        &lt;translation&gt;Настройки восстановлены из файла резервной копии&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.&lt;/source&gt;
        &lt;translation&gt;Логирование включено. Через 14 дней оно отключится автоматически, а все файлы логов будут удалены.&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Home&lt;/source&gt;
        &lt;translation&gt;Главная&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Share&lt;/source&gt;
        &lt;translation&gt;Поделиться&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Settings&lt;/source&gt;
        &lt;translation&gt;Настройки&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Add connection&lt;/source&gt;
        &lt;translation&gt;Добавить подключение&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PassphraseRequestDrawer&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Private key passphrase&lt;/source&gt;
        &lt;translation&gt;Пароль закрытого ключа&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Save&lt;/source&gt;
        &lt;translation&gt;Сохранить&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;PopupType&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Close&lt;/source&gt;
        &lt;translation&gt;Закрыть&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;QGuiApplication&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;QT_LAYOUT_DIRECTION&lt;/source&gt;
        &lt;translation&gt;LTR&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;QObject&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Halvorine — быстрый, современный и безопасный протокол. Он обеспечивает высокую скорость и стабильную работу даже в сложных сетевых условиях.</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>Конфигурации старого API v1 больше не поддерживаются. Удалите этот сервер, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>Удалите эту устаревшую конфигурацию кнопкой удаления.</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>Все настройки сброшены к значениям по умолчанию</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation>: срок подписки истёк</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>Продлить</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введите цифры с картинки, чтобы продолжить</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation> subscription has expired&lt;/source&gt;
        &lt;translation&gt;: срок подписки истёк&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Renew&lt;/source&gt;
        &lt;translation&gt;Продлить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Support&lt;/source&gt;
        &lt;translation&gt;Поддержка&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;SubscriptionUiController&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Enter the digits from the image to continue&lt;/source&gt;
        &lt;translation type=&quot;unfinished&quot;&gt;Введите цифры с картинки, чтобы продолжить&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;%1 installed successfully.</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>Конфигурация API обновлена</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>Страна подключения изменена на %1</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>Этот адрес почты уже использовался для пробного периода. Если сервис вам понравился, перейдите на Premium</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>Конфигурация API удалена</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>Сервер «%1» удалён</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>Показать текст</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>Скрыть текст</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>Show text&lt;/source&gt;
        &lt;translation&gt;Показать текст&lt;/translation&gt;
    &lt;/message&gt;
    &lt;message&gt;
        &lt;source&gt;Hide text&lt;/source&gt;
        &lt;translation&gt;Скрыть текст&lt;/translation&gt;
    &lt;/message&gt;
&lt;/context&gt;
&lt;context&gt;
    &lt;name&gt;UpdateUiController&lt;/name&gt;
    &lt;message&gt;
        &lt;source&gt;Failed to load changelog text</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>Вышла новая версия: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>Вышла новая версия: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>Этот формат подписки больше не поддерживается</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>Этот устаревший тип подписки нельзя использовать для подключения в этой версии приложения.
Удалите сервер из приложения, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Нельзя удалить сервер во время активного подключения</translation>
    </message>
</context>
</TS>
