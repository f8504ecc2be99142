<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>Адреса не схожа на дійсну IP-адресу</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS-сервер уже є у списку: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>Додано DNS-сервер: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>DNS-сервер видалено: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>Файл більший за 1 МіБ: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>Не вдається відкрити файл: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>Не вдалося розібрати дані JSON із файлу: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>Дані JSON у файлі не є масивом: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>Не вдається зберегти список DNS-серверів</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Імпорт завершено</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>Неактивна</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 з %2</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Недоступно у вашому регіоні. Якщо захищене підключення увімкнено, вимкніть його, поверніться на попередній екран і спробуйте ще раз.&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>Цю програму вже додано</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>Програму додано: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>Вибрані програми додано</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>Програму видалено: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>Не вибрано жодної програми</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>Не можна відновити налаштування з резервної копії під час активного підключення</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>Відкрити файл резервної копії</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>Файли резервних копій (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введіть цифри із зображення, щоб продовжити</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>Нове зображення</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>Цифри із зображення</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустити</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>Дата створення: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>Останнє рукостискання: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>Отримано даних: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>Надіслано даних: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>Дозволені IP: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>Ім’я клієнта не може бути порожнім</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Ім’я клієнта</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Перейменувати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Відкликати</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>Підключитися</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Підготовка...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Підключення...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Відключення...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Перепідключення...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показати</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Сховати</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>На папку вище</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>У цій папці немає файлів такого типу</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Ім&apos;я файлу</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>Файл із таким ім&apos;ям уже є: збереження замінить його</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>Файл з такою назвою вже є. Збереження замінить його вміст.</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>Замінити «%1»?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Замінити</translation>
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
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>Вилучено з імпортованої конфігурації, бо це відкрило б порти, файли або локальні сокети на цьому комп’ютері:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>Ця конфігурація містить налаштування OpenVPN. Такі конфігурації можуть містити шкідливі скрипти, тож додавайте її, лише якщо повністю довіряєте постачальнику. </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>В імпортованій конфігурації знайдено потенційно небезпечні рядки:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>Рядки, про які невідомо, що вони безпечні в конфігурації клієнта, під час підключення не використовуються:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>Вилучено з імпортованої конфігурації, бо це зверталося б до служб на цьому комп’ютері:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>Вилучено з імпортованої конфігурації, бо це запускало б програми або змінювало б оточення ядра:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>Вилучено з імпортованої конфігурації, бо це завантажувало б файли на цей комп’ютер:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>Вилучено з імпортованої конфігурації, бо це змінювало б мережеві налаштування цього комп’ютера:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>Вилучено з імпортованої конфігурації, бо цей клієнт цього не знає або це повторює інший параметр:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>Цю конфігурацію не можна додати: клієнт вилучає її частини, через які йде трафік інших частин, і трафік пішов би не так, як написано в конфігурації:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>Додано до застосунку: %1.</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>Не вдалося додати: %1. %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>На сервері «%1» виконується інша операція. Дочекайтеся її завершення.</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>Перевіряється підключення до сервера. Дочекайтеся завершення.</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 успішно встановлено. </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 уже встановлено на сервері. </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
Додано контейнери, які вже були встановлені на сервері</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
На сервері знайдено вже встановлені контейнери. Усі встановлені контейнери додано до програми</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>Сервер успішно додано</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>Налаштування успішно оновлено</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>Сервер «%1» видалено</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>Відключіться від сервера «%1», перш ніж перезавантажувати його.</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>Сервер «%1» перезавантажено</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>Усі контейнери із сервера «%1» видалено</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 видалено із сервера «%2»</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>Збережений профіль %1 очищено</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>SFTP-диск у %1 від&apos;єднано</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>Не вдалося розібрати дані JSON: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>Дані JSON не є масивом</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>Введіть дійсну IP-адресу або доменне ім’я</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>Додано сайт: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>Сайт видалено: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>Список сайтів очищено!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>Файл більший за 1 МіБ: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>Не вдається відкрити файл: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Імпорт завершено</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>Файли журналів (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>Не розгорнуто</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Працює</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Зупинено</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Перевірка...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>Порт доступний</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>Порт недоступний</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>Telegram доступний із сервера</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>Telegram недоступний із сервера</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>Підключено клієнтів: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>Останнє оновлення конфігурації: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>Немає доступу до інтернету: налаштування заблоковано, доки зв’язок не відновиться.</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт має бути в діапазоні від 1 до 65535</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>Введіть дійсне публічне ім’я хоста або IP-адресу</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>Введіть дійсне доменне ім’я для fake TLS</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>Тег має складатися з %1 шістнадцяткових цифр</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>Введіть дійсну IPv4-адресу</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>Проксі увімкнено</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>Публічний хост</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>Режим транспорту</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартний</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>Домен fake TLS</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>Робочі процеси</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматично</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручну</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>Кількість робочих процесів (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>Для сервера за NAT: його внутрішня та зовнішня адреси</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>Внутрішня IP-адреса</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>Зовнішня IP-адреса</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>Рекламний тег</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>Показувати невідомим клієнтам сайт-маскування</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>Використовувати проміжні проксі Telegram</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>Емуляція TLS</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>Секрети</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Секрет</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>Створити новий секрет</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>Додатковий секрет %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>Додати секрет</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Поділитися</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>Копіювати посилання</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Діагностика</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>NotificationHandler</name>
    <message>
        <source>Halvorine</source>
        <translation>Halvorine</translation>
    </message>
    <message>
        <source>Protected connection established</source>
        <translation>Захищене підключення встановлено</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>Захищене підключення розірвано</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>Видалення служб із %1</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>Зазвичай це займає не більше 5 хвилин</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>Меню розробника</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>Адреса шлюзу</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Налаштування збережено</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>Тестове середовище шлюзу</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>Не можна змінити сервер, поки є активне підключення</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>Не можна відключитися під час підготовки конфігурації</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>Журналювання увімкнено</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>Тестовий шлюз увімкнено</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>Роздільне тунелювання увімкнено</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>Роздільне тунелювання вимкнено</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Налаштування сервера</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>Термін дії підписки минув. Поновіть її</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>Термін дії підписки скоро мине</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>Не можна змінити протокол, поки є активне підключення</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>Не можна змінити протокол під час спроби підключення</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>Не можна змінити протокол під час активного підключення</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>Налаштування OpenVPN</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Підмережа адрес VPN</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Мережевий протокол</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>Автоматичний вибір шифрування</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>Хеш</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS auth</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>Блокувати DNS-запити поза VPN</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>Додаткові команди конфігурації клієнта</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>Додаткові команди конфігурації сервера</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>Показати параметри підключення</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>Налаштування TessaroWG</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 — спеціальний сміттєвий пакет 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 — спеціальний сміттєвий пакет 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 — спеціальний сміттєвий пакет 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 — спеціальний сміттєвий пакет 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 — спеціальний сміттєвий пакет 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>Налаштування TessaroWG</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>Значення полів H1–H4 мають бути унікальними</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>Значення полів S1–S4 не повинні давати два пакети однакового розміру</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>Заповніть кожне поле дійсним значенням</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Підмережа адрес VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc — кількість сміттєвих пакетів</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin — мінімальний розмір сміттєвого пакета</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax — максимальний розмір сміттєвого пакета</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 — розмір сміття в пакеті ініціалізації</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 — розмір сміття в пакеті відповіді</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 — розмір сміття в пакеті cookie reply</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 — розмір сміття в транспортному пакеті</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 — магічний заголовок пакета ініціалізації</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 — магічний заголовок пакета відповіді</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 — магічний заголовок пакета underload</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 — магічний заголовок транспортного пакета</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 — спеціальний сміттєвий пакет 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 — спеціальний сміттєвий пакет 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 — спеціальний сміттєвий пакет 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 — спеціальний сміттєвий пакет 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 — спеціальний сміттєвий пакет 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>Налаштування WireGuard</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>Налаштування WireGuard</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>Підмережа адрес VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayFlowSettings</name>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>Безпека</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Відбиток</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>Ім’я сервера (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>Налаштування XRay</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>У вас доступ до цього сервера лише для читання. Налаштування XRay змінити не можна.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Безпека</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>Збережені налаштування</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>Зберегти ці налаштування на цьому пристрої, щоб застосувати їх пізніше</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Скинути налаштування</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>Налаштування скинуто до типових. Натисніть «Зберегти», щоб застосувати їх на сервері.</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Файли JSON (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>Конфігурацію успішно імпортовано</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>Не вдалося імпортувати конфігурацію</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>Копії налаштувань, збережені на цьому пристрої. Застосуйте одну з них, а потім збережіть налаштування, щоб перенести її на сервер.</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>Збережені налаштування</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>Зберегти поточні налаштування</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Налаштування збережено</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>Імпортувати з файлу</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>Збережених налаштувань поки немає</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>Налаштування застосовано. Натисніть «Зберегти» на сторінці налаштувань XRay, щоб застосувати їх на сервері.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експортувати</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>Шаблон заголовків</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>HTTP-метод вихідного каналу</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>Вимкнути заголовок gRPC</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>Вимкнути заголовок SSE</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>Розміщення сесії</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>Ключ сесії</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>Розміщення послідовності</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>Ключ послідовності</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>Розміщення вихідних даних</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>Ключ вихідних даних</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>Розмір блоку вихідних даних</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes, мінімум</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes, максимум</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs, мінімум</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs, максимум</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs, мінімум</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs, максимум</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Мультиплексування (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Увімк.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Доповнення (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>Обфускацію увімкнено</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>Обфускацію вимкнено</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>Діапазон 10–100, типово %1 мс</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>Пропускна здатність вихідного каналу</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0, типово %1 МБ/с</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>Пропускна здатність вхідного каналу</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>Розмір буфера читання</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1, типово %1 МБ</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>Розмір буфера запису</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>Керування перевантаженням</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>Байти доповнення</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>Мінімум байтів доповнення</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>Максимум байтів доповнення</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Доповнення (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>Обфускація доповненням</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Розміщення</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>Байти доповнення</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Типово</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Мультиплексування (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>Мультиплексування</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency, мінімум</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency, максимум</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections, мінімум</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections, максимум</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes, мінімум</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes, максимум</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes, мінімум</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes, максимум</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs, мінімум</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs, максимум</translation>
    </message>
    <message>
        <source>hKeepAlivePeriod</source>
        <translation>hKeepAlivePeriod</translation>
    </message>
</context>
<context>
    <name>PageServiceDnsSettings</name>
    <message>
        <source>Cannot remove active container</source>
        <translation>Не можна видалити активний контейнер</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>Служба DNS</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>Служба DNS відповідає лише через VPN-тунель: вона використовується під час підключення до цього сервера й недоступна ззовні.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>Видалити службу DNS із сервера?</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>Службу буде видалено із сервера разом з її даними.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>Налаштування MTProxy</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>Налаштування SFTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>Щоб підключити папку сервера як диск на цьому комп’ютері, натисніть «Підключити папку»: її буде підключено через SFTP з наведеними вище параметрами. Файловий менеджер із підтримкою SFTP (наприклад, файловий менеджер вашого робочого столу або SFTP-клієнт) також може відкрити її за хостом, портом, ім’ям користувача й паролем, показаними тут.</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>Підключити папку</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>Налаштування проксі SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>Змінити параметри підключення</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт має бути в діапазоні від 1 до 65535</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>Ім’я користувача не може бути порожнім</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>Пароль не може бути порожнім</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Налаштування Telemt</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Налаштування сайту Tor</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>Адреса сайту</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>Відкривайте цю адресу в Tor Browser. Файли сайту зберігаються на вашому сервері; адреса змінюється лише після повторного встановлення служби.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Сервери</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Програма</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>Новини та сповіщення</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервна копія</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Про Quenvar</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>Консоль розробника</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Закрити програму</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar налаштовує й запускає VPN на вашому власному сервері або підключає вас до VPN-сервісу.</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Про Quenvar</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>Інструкції, новини та відповіді на часті запитання</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Вебсайт</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>Як налаштувати й використовувати програму</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Документація</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>Версія програми: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>Режим розробника увімкнено</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Політика конфіденційності</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>Не можна змінити розташування сервера під час спроби підключення</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>Не можна змінити розташування сервера, поки є активне підключення</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>Розташування для підключення</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>Налаштування підписки</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>Термін дії підписки минув. Поновіть її</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>Пристрій відв’язано</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>Керування підключеними пристроями</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активні пристрої</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>Тег підтримки: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>Останнє оновлення: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (цей пристрій)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>Відв’язати пристрій %1?</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>Пристрій буде відв’язано від вашої підписки.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>Як підключитися на іншому пристрої</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>macOS</source>
        <translation>macOS</translation>
    </message>
    <message>
        <source>Linux</source>
        <translation>Linux</translation>
    </message>
    <message>
        <source>Android</source>
        <translation>Android</translation>
    </message>
    <message>
        <source>iOS</source>
        <translation>iOS</translation>
    </message>
    <message>
        <source>Routers</source>
        <translation>Маршрутизатори</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>Зберегти конфігурацію</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>Файли конфігурації (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>Відкликати файл конфігурації для %1?</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>Файл перестане працювати. Щоб знову підключитися, створіть новий файл конфігурації.</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>Конфігурацію відкликано</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>Файли конфігурації для підключення через інші VPN-програми</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Файли конфігурації</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>Зберегти файл конфігурації</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>Створити новий файл конфігурації</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Відкликати</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>Пристрій відв’язано</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>Стан підписки</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>Дійсна до</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>Активні підключення</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>Поновити підписку</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>Ключ підписки</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Файли конфігурації</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Активні пристрої</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Підтримка</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>Як підключитися на іншому пристрої</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>Перезавантажити конфігурацію API</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>Перезавантажити конфігурацію API?</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>Конфігурацію підключення буде заново отримано від шлюзу.</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>Не можна перезавантажити конфігурацію API під час активного підключення</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>Відв’язати цей пристрій</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>Ви дійсно хочете відв’язати цей пристрій?</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>Пристрій буде відв’язано від вашої підписки. Ви можете будь-коли знову підключити його, натиснувши «Перезавантажити конфігурацію API».</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>Не можна відв’язати пристрій під час активного підключення</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>Видалити з програми</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>Видалити %1 з програми?</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>Підписка залишається активною; сервер можна буде знову додати пізніше.</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Не можна видалити сервер під час активного підключення</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>Ключ підписки</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>Копіювати ключ</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>Зберегти ключ у файл</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>Файли конфігурації (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>Показати текст ключа</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>Наші фахівці технічної підтримки готові допомогти вам будь-коли</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Підтримка</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Ел. пошта</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>Пошта з питань оплати й замовлень</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Вебсайт</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>Тег підтримки</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>Відкрити виконуваний файл</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>Виконувані файли (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>Не можна змінити налаштування роздільного тунелювання під час активного підключення</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>Роздільне тунелювання за програмами</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>Роздільне тунелювання</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>Через VPN працюють лише програми зі списку</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>Програми зі списку працюють в обхід VPN</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>Додати програму</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>Вибрати зі встановлених програм</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>Встановлені програми</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>Додати вибрані</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>Не можна скинути налаштування під час активного підключення</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Програма</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>Вікно програми може потрапляти на знімки та записи екрана</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>Дозволити знімки екрана програми</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>Позначати вкладку налаштувань, коли є непрочитані новини</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>Увімкнути сповіщення</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>Запускати програму щоразу під час увімкнення пристрою</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>Підключатися до VPN під час запуску програми</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>Автопідключення</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>Запускати програму згорнутою</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Запуск у згорнутому вигляді</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналювання</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>Скинути налаштування й видалити всі дані програми</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>Усі налаштування буде скинуто до типових. Усі встановлені служби залишаться на сервері.</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>Скинути налаштування й видалити всі дані програми?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>Зберегти файл резервної копії</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>Файли резервних копій (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>Резервна копія містить ваші сервери, їхні ключі та налаштування програми. Зберігайте файл у надійному місці.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервна копія</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>Створіть резервну копію конфігурації</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>Ви можете зберегти налаштування у файл резервної копії, щоб відновити їх під час наступного встановлення програми.</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>Створити резервну копію</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Відновити з резервної копії</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>Якщо на сервері встановлено службу DNS, підключення розпізнає імена через неї</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>Використовувати DNS сервера</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>Використовуються, коли DNS сервера вимкнено або не встановлено</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS-сервери</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>Виберіть сайти, що працюють через VPN або в обхід нього</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>Роздільне тунелювання за сайтами</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>Виберіть програми, що працюють через VPN або в обхід нього</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>Роздільне тунелювання за програмами</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>Блокує інтернет, коли VPN-підключення обривається</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>Аварійне вимкнення мережі</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>Налаштування збережено</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>Типовий сервер не підтримує власні DNS</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>Якщо DNS сервера вимкнено або не встановлено, підключення використовує ці DNS-сервери</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS-сервери</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>Основний DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>Додатковий DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Відновити типові</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>Налаштування скинуто</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>Налаштування аварійного вимкнення мережі не можна змінити під час активного підключення</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>Блокує весь інтернет-трафік, коли VPN-підключення обривається, щоб жодні дані не залишали пристрій незахищеними</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>Аварійне вимкнення мережі</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>Увімкнути аварійне вимкнення мережі</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>Доступ до інтернету залишається заблокованим, навіть коли VPN вимкнено навмисно</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>Суворий режим</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>DNS-сервери з цього списку залишаться доступними, коли аварійне вимкнення мережі активне</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>Винятки DNS</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>Відкрити файл адрес</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>Файли адрес (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>Зберегти адреси</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>DNS-сервери з цього списку залишаться доступними, коли аварійне вимкнення мережі активне</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>Винятки DNS</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4-адреса</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>Імпорт / експорт адрес</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>Зберегти список адрес</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Імпортувати</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>Адреси з файлу можуть замінити список або доповнити його.</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>Імпортувати адреси</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>Додати імпортовані адреси до наявних</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>Замінити список адрес</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>Журнали допомагають знайти причину проблеми. Вони автоматично вимикаються через 14 днів, а файли журналів видаляються.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналювання</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>Увімкнути журнали</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>Журнали клієнта</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>Відкрити папку журналів</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>Експортувати журнали</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>Журнали служби</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>Очистити журнали</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>Файли журналів програми та служби буде видалено.</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>Очистити журнали?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>Журнали очищено</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустити</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>Новин поки немає</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>Новини та сповіщення</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>Усі встановлені контейнери додано до програми</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>Нових встановлених контейнерів не знайдено</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>Додати до програми служби, уже встановлені на сервері</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>Перевірити сервер на раніше встановлені служби</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>Перезавантажити сервер</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>Не можна перезавантажити сервер під час активного підключення</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>Перезавантажити сервер?</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>Перезавантаження може тривати близько 30 секунд. Ви дійсно хочете продовжити?</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Не можна видалити сервер під час активного підключення</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>Очистити сервер від програм Quenvar</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>Очистити сервер від програм Quenvar?</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Усі користувачі, з якими ви поділилися підключенням, більше не зможуть до нього підключитися.</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>Скинути конфігурацію API</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>Не можна скинути конфігурацію API під час активного підключення</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>Скинути конфігурацію API?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>Перейменувати</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>Протоколи</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Служби</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Керування</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>Назва сервера не може бути порожньою</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Назва сервера</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Цей протокол більше не підтримується.</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>Налаштування сервера</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>Налаштування для цього пристрою</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>Показати параметри підключення</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>Очистити профіль %1</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>Не можна очистити профіль %1, поки є активне підключення</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>Очистити профіль %1?</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>Конфігурацію підключення буде видалено лише на цьому пристрої</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>Не встановлено</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Цей протокол більше не підтримується.</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>Не встановлено</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>Сервери</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>Відкрити файл сайтів</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>Файли сайтів (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>Зберегти сайти</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>Не можна змінити налаштування роздільного тунелювання під час активного підключення</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>Типовий сервер не підтримує роздільне тунелювання</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>Роздільне тунелювання за сайтами</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>Роздільне тунелювання</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>Через VPN працюють лише сайти зі списку</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>Сайти зі списку працюють в обхід VPN</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>Сайт або IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Імпортувати</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>Зберегти список сайтів</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>Очистити список сайтів</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>Сайти з файлу можуть замінити список або доповнити його.</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>Імпортувати сайти</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>Додати імпортовані сайти до наявних</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>Замінити список сайтів</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>Очистити список сайтів?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>Видалити %1 зі списку сайтів?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>Безкоштовні можливості</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуємо</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>Підписатися — %1 за %2</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN від Tessaro</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>Зараз немає доступних сервісів. Спробуйте пізніше.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>Введіть дійсну адресу електронної пошти</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>Дані пробного періоду буде надіслано на цю адресу.</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Створити обліковий запис</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Ел. пошта</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>Відкрити файл конфігурації</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>Файли конфігурації (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>Вставити ключ</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставити</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>Інші способи підключення</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ підключення</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>Файл із налаштуваннями підключення</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>Встановлення служб на ваш власний сервер через SSH</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>Власний VPN</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Відновити з резервної копії</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>Увімкнути журнали</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>Експортувати журнали клієнта</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>Тег підтримки</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>Оплатіть підписку на VPN через Kestrune та отримайте ключ підключення, щоб вставити його сюди.</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>Відкриває вебсайт Kestrune</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Готові підключення від Tessaro</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN від Tessaro</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP-адреса не може бути порожньою</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>Введіть адресу у форматі 255.255.255.255:88</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>Логін не може бути порожнім</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>Пароль/закритий ключ не може бути порожнім</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>Налаштуйте свій сервер</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>IP-адреса сервера [:порт]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>Ім’я користувача SSH</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>Пароль або закритий SSH-ключ</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>Закритий ключ вставляється повністю, від рядка BEGIN до рядка END; для ключа, захищеного парольною фразою, її буде запитано під час перевірки підключення.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>Виберіть тип встановлення</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>Виберіть VPN-протокол</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручну</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Пропустити налаштування</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>Цей сервер уже додано до програми</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Встановлення</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>Сервер зайнятий: інша програма встановлює пакети. Встановлення чекатиме її завершення; ви можете його скасувати.</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>Зазвичай це займає не більше 5 хвилин</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>Скасувати встановлення</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>Порт має бути в діапазоні від 1 до 65535</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>Встановлення %1</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Мережевий протокол</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Порти</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Цей протокол більше не підтримується.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>Виберіть протокол для встановлення на сервер</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN-протокол</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>На цьому пристрої немає камери. Натомість вставте ключ підключення або відкрийте файл із налаштуваннями підключення.</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>Інші способи підключення</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>Почнімо</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>Рядок, що починається з vpn://...</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>Ключ підключення</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>Нове підключення</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>Використовуйте коди підключення лише з джерел, яким довіряєте. Коди з публічних джерел могли бути створені для перехоплення ваших даних.</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>Перетворити на підключення TessaroWG</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>Згорнути вміст</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>Показати вміст</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключитися</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>Поділитися</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Зберегти конфігурацію Quenvar</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>Зберегти конфігурацію OpenVPN</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>Зберегти конфігурацію WireGuard</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>Зберегти конфігурацію TessaroWG</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>Зберегти конфігурацію XRay</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>Підключення до </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>Файл із налаштуваннями підключення до </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>Конфігурацію відкликано</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Підключення</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Користувачі</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>Ім’я користувача не може бути порожнім</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Новий клієнт</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>Формат підключення</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Ключ підключення Quenvar</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>Нативний формат OpenVPN</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>Нативний формат WireGuard</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>Нативний формат TessaroWG</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>Нативний формат XRay</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>Для ваших власних пристроїв або для тих, кому ви довіряєте керування сервером.</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>Поділитися повним доступом до сервера й VPN</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>Дата створення: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>Відкликати конфігурацію користувача %1?</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>Користувач більше не зможе підключитися до вашого сервера.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>Немає сервера, яким можна поділитися. Додайте свій сервер, щоб ділитися підключеннями до нього.</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>На цьому сервері немає протоколу, яким можна поділитися. Встановіть на сервер VPN-протокол, щоб ділитися підключеннями до нього.</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>Файли конфігурації (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>Копіювати рядок конфігурації</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Зберегти у файл</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>Показати налаштування підключення</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>Щоб зчитати QR-код у програмі Quenvar, відкрийте вкладку «+» і виберіть «QR-код»</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Повний доступ Quenvar до </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>Файл із налаштуваннями повного доступу до </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Зберегти конфігурацію Quenvar</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>Повний доступ до сервера й VPN</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>Радимо використовувати повний доступ до сервера лише для власних додаткових пристроїв.
Якщо ви поділитеся повним доступом з іншими людьми, вони зможуть видаляти й додавати протоколи та служби на сервері, через що VPN працюватиме неправильно для всіх користувачів.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поділитися</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>Журналювання вимкнено через 14 днів, файли журналів видалено</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>Налаштування відновлено з файлу резервної копії</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>Журналювання увімкнено. Зверніть увагу: журнали буде автоматично вимкнено через 14 днів, а всі файли журналів видалено.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Головна</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поділитися</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>Додати підключення</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>Парольна фраза закритого ключа</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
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
        <source>Halvorine is a fast, modern and secure protocol. It gives high speed and stable work even in difficult network conditions.</source>
        <translation>Halvorine — швидкий, сучасний і безпечний протокол. Він забезпечує високу швидкість і стабільну роботу навіть у складних мережевих умовах.</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Сайт у мережі Tor</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS-сервер</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>Файлове сховище SFTP</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>Проксі-сервер SOCKS5</translation>
    </message>
    <message>
        <source>MTProxy (Telegram)</source>
        <translation>MTProxy (Telegram)</translation>
    </message>
    <message>
        <source>Telemt (Telegram)</source>
        <translation>Telemt (Telegram)</translation>
    </message>
    <message>
        <source>Halvorine is a fast, modern and secure protocol. It works reliably even in difficult network conditions.</source>
        <translation>Halvorine — швидкий, сучасний і безпечний протокол. Він стабільно працює навіть у складних мережевих умовах.</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>Цей протокол більше не підтримується.</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>Популярний протокол із гнучкими налаштуваннями. Для обміну ключами використовується SSL/TLS.</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine — популярний протокол із високою швидкістю та низьким енергоспоживанням.</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>XRay з REALITY маскує захищений трафік під вебтрафік і захищає від активного зондування. Він дуже стійкий до виявлення та забезпечує високу швидкість.</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec — сучасний стабільний протокол, трохи швидший за інші, відновлює підключення після втрати сигналу. Має вбудовану підтримку в останніх версіях Android та iOS.</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>Розгорніть сайт на WordPress у мережі Tor у два кліки.</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>Замініть поточний DNS-сервер власним. Це підвищить рівень вашої приватності.</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>Створіть на своєму сервері файлове сховище для безпечного зберігання та передавання файлів.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Проксі-сервер Telegram MTProto</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Проксі Telegram MTProto (Telemt, Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>Перевірений часом протокол із тривалою історією аудитів безпеки та дуже гнучкими налаштуваннями. Для обміну ключами використовується SSL/TLS. Його трафік має впізнаваний підпис, тому системи глибокого аналізу пакетів (DPI) можуть виявити й заблокувати його.

Особливості:
* Доступний на всіх платформах Halvorine
* Звичайне енергоспоживання на мобільних пристроях
* Гнучке налаштування для різних пристроїв і ОС
* Працює за протоколами TCP і UDP</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>Легкий сучасний протокол із невеликою кодовою базою, швидким встановленням підключення та високою пропускною здатністю. Його рукостискання має фіксовану, легко впізнавану форму, тому системи глибокого аналізу пакетів (DPI) можуть виявити й заблокувати його.

Особливості:
* Доступний на всіх платформах Halvorine
* Низьке енергоспоживання на мобільних пристроях
* Мінімум налаштувань
* Легко виявляється системами DPI (вразливий до блокувань)
* Працює за протоколом UDP</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>Протокол на основі перевіреної архітектури WireGuard: зберігає її швидкість і простоту та додає маскування трафіку — розміри пакетів, заголовки й сміттєві пакети змінюються, щоб для систем глибокого аналізу пакетів (DPI) підключення не було схоже на VPN.

Особливості:
* Доступний на всіх платформах Halvorine
* Низьке енергоспоживання на мобільних пристроях
* Мінімум налаштувань
* Не виявляється системами аналізу трафіку (DPI)
* Працює за протоколом UDP</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>XRay з REALITY робить підключення схожим на звичайний HTTPS-трафік до відомого сайту й відповідає на активні перевірки так, як відповів би цей сайт, тому системам глибокого аналізу пакетів (DPI) нічого блокувати.

Особливості:
* Стійкий до активного зондування та виявлення DPI
* Не потребує спеціальних налаштувань для маскування трафіку
* Висока ефективність у регіонах із жорсткою цензурою
* Мінімальне енергоспоживання на пристроях
* Працює за протоколом TCP</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IKEv2 з IPsec — сучасний стабільний протокол, який швидко відновлює підключення після зміни мережі чи втрати сигналу та вбудований у більшість операційних систем. Його трафік легко розпізнати, тому системи глибокого аналізу пакетів (DPI) можуть виявити й заблокувати його.

Особливості:
* У Halvorine доступний лише на Windows
* Низьке енергоспоживання на мобільних пристроях
* Мінімум налаштувань
* Виявляється системами DPI (легко блокується)
* Працює за протоколом UDP (порти 500 і 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>Служба DNS</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>Після встановлення на вашому сервері буде створено файлове сховище. До нього можна підключитися будь-яким SFTP-клієнтом або підключити його як диск на комп’ютері, щоб безпечно зберігати файли й обмінюватися ними. Докладніше — у розділі підтримки.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Проксі-сервер Telegram MTProto. Дає змогу клієнтам Telegram підключатися через ваш сервер за протоколом MTProto. Підтримує режим FakeTLS для обходу блокувань на основі DPI.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>Проксі Telegram MTProto на основі Telemt (Rust). Підтримує режими secure і TLS fronting з необов’язковим маскуванням трафіку.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматично</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>Буде встановлено протокол Halvorine. Він забезпечує високу швидкість і стабільну роботу навіть у складних мережевих умовах.</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (версія 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (версія 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>Служба SFTP</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Немає помилки</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Невідома помилка</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>Функцію не реалізовано</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>Фонова служба не запущена</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>Вибраний протокол не підтримується на цій платформі</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>Не вдалося перевірити сервер</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>Порт сервера вже зайнятий. Перевірте, чи не використовує його інша програма</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>Помилка сервера: контейнер Docker відсутній</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>Помилка сервера: збій Docker</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>Встановлення скасовано користувачем</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>Користувач не входить до групи sudo</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>Помилка сервера: помилка менеджера пакетів</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>Пакет sudo не встановлено на сервері</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>Домашній каталог користувача на сервері недоступний</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>Дію не дозволено в sudoers</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>Потрібен пароль користувача</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Помилка Docker: runc не працює з cgroups v2</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>Помилка сервера: точка монтування cgroup не існує</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Помилка Docker: досягнуто ліміту частоти завантажень (pull rate limit)</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>Помилка сервера: застаріле ядро Linux</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>Помилка сервера: конфігурація сервера XRay недійсна або не читається</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>Помилка сервера: сервер XRay не має клієнтів VLESS</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>Помилка сервера: не вдалося прочитати ключі XRay Reality із сервера</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>Помилка сервера: середовище виконання контейнерів, доступне для встановлення на цьому сервері, не підтримується.
 Встановіть Docker Engine на сервер вручну й спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>Помилка середовища виконання контейнерів: служба середовища виконання контейнерів не запущена.
 Перевірте цю службу на сервері або зачекайте близько хвилини й спробуйте ще раз.</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH-запит відхилено</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH-запит перервано</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>Внутрішня помилка SSH</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>Неправильний закритий ключ або неправильна парольна фраза</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>Вибраний формат закритого ключа не підтримується, використовуйте ключі openssh ED25519 або ключі у форматі PEM</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>Минув час очікування підключення до сервера</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>З&apos;єднання з сервером втрачено</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>Під час входу сервер запитує не лише пароль (наприклад, одноразовий код); увійдіть за допомогою ключа</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>Помилка SCP: загальний збій</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>Файл конфігурації відкритого протоколу відсутній</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>Помилка сервера керування відкритим протоколом</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>Виконуваний файл відкритого протоколу відсутній</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Помилка допоміжної служби Halvorine</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>Не вдалося підключитися: активне інше захищене підключення</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>Не вдалося налаштувати мережевий адаптер TAP</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>Помилка пулу адрес: немає доступних адрес</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>Помилка OpenSSL</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>Конфігурація не містить ні контейнерів, ні облікових даних для підключення до сервера</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>Не вдається відкрити файл конфігурації</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>Протоколи підключення не встановлено.
 Спершу встановіть контейнер протоколу</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>Файли резервних копій не можна імпортувати тут. Скористайтеся пунктом «Відновити з резервної копії».</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>Файл резервної копії пошкоджений або має неправильний формат</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>Цей застарілий формат підписки більше не підтримується</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>Цей протокол більше не підтримується. Виберіть інший протокол або видаліть цей контейнер у налаштуваннях сервера.</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>Помилка захищеного підключення</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>Помилка під час отримання конфігурації через API</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>Цю конфігурацію вже додано до програми</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>У відповіді сервера отримано порожню конфігурацію</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>Минув час очікування відповіді сервера на запит API</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>Сталася помилка SSL</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>Відсутній відкритий ключ TGW</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>Не вдалося розшифрувати дані відповіді</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>Відсутній список доступних сервісів</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>Перевищено ліміт конфігурацій для однієї підписки</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>Сталася помилка міграції. Зверніться до нашої технічної підтримки</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>Оновіть програму, щоб скористатися цією функцією</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Термін дії підписки Halvorine минув.
 Перевірте пошту: туди надіслано інструкції з поновлення.
 Якщо листа немає, зверніться до підтримки.</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>Не вдалося обробити покупку</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>Активну підписку не знайдено</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>Придбаних підписок не знайдено. Спершу оформіть підписку</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>Цю адресу електронної пошти вже використано для активації пробного періоду</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>Потрібна перевірка CAPTCHA</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA введено неправильно. Спробуйте ще раз</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA оновлено. Спробуйте ще раз</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>Забагато запитів. Спробуйте пізніше</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>Помилка QFile: не вдалося відкрити файл</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>Помилка QFile: помилка під час читання файлу</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>Помилка QFile: немає доступу до файлу</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>Помилка QFile: невідома помилка</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>Помилка QFile: критична помилка</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>Помилка QFile: операцію перервано</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Внутрішня помилка</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>Код помилки: %1. </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>Помилка сервера: файли сертифікатів або ключів OpenVPN на сервері містять щось інше, ніж один сертифікат або ключ</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>Помилка сервера: easy-rsa на сервері не зміг підписати сертифікат клієнта OpenVPN</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>Конфігурація завелика для імпорту: допускається не більше 1 МБ</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>Цю конфігурацію Xray не можна використати: клієнт вилучає її частини, через які йде трафік інших частин, і трафік пішов би не так, як написано в конфігурації</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>Видалити %1</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>Не можна видалити активний контейнер</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>Видалити %1 із сервера?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Усі користувачі, з якими ви поділилися підключенням, більше не зможуть до нього підключитися.</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Не можна видалити сервер під час активного підключення</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>Видалити сервер із програми</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>Видалити сервер із програми?</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>Усі встановлені служби та протоколи залишаться на сервері.</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>Застарілі конфігурації API v1 більше не підтримуються. Видаліть цей сервер, щоб продовжити.</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>Видаліть цю застарілу конфігурацію кнопкою видалення.</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>Не вдалося зберегти назву сервера</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>Не можна змінити налаштування, поки є активне підключення</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>Зберегти налаштування?</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>Усі користувачі, з якими ви поділилися підключенням, більше не зможуть до нього підключитися.</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>Буде змінено лише налаштування для цього пристрою</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>Усі налаштування скинуто до типових значень</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>Основний DNS не може бути порожнім</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>Введіть дійсну IPv4-адресу</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>Служба ще не записала журналів для експорту</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>Немає журналів для експорту</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>URI SS занадто короткий</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>Не знайдено двокрапку між методом і паролем</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>Не знайдено символ @ між паролем та іменем хоста</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>Не знайдено двокрапку між іменем хоста та портом</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>Недійсне посилання ssd: має починатися з ssd://</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>Недійсне посилання ssd: не вдалося розібрати base64</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>Недійсне посилання ssd: не вдалося розібрати JSON</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>Недійсне посилання ssd: json: поле %1 обов’язкове</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>Недійсне посилання ssd: json: поле %1 має бути типу &apos;string&apos;</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>Недійсне посилання ssd: json: поле %1 має бути дійсним номером порту</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>Недійсне посилання ssd: шифрування rc4-md5 не підтримується v2ray-core</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>Недійсне посилання ssd: json: поле %1 має бути масивом</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>Пропуск недійсного сервера ssd: сервер має бути об’єктом</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>Пропуск недійсного сервера ssd: відсутнє обов’язкове поле %1</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>Пропуск недійсного сервера ssd: поле %1 має бути типу &apos;string&apos;</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>Пропуск недійсного сервера ssd: порожній хост</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>Посилання VLESS має починатися з vless://</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>не вдалося розібрати посилання: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>порожній хост</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>відсутній uuid</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 не існує.</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>Рядок VMess має починатися з &apos;vmess://&apos;</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>Рядок VMess має бути дійсним рядком base64</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON не може бути порожнім</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>недійсний порт</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>недійсна URL-адреса vmess://</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>Недійсний протокол streamSettings: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>порожній хост</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>відсутній порт</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>недійсний порт</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation>: термін дії підписки минув</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>Поновити</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Підтримка</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>Введіть цифри із зображення, щоб продовжити</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 успішно встановлено.</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>Конфігурацію API оновлено</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>Країну підключення успішно змінено на %1</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>Цю адресу електронної пошти вже використано для активації пробного періоду. Якщо вам подобається сервіс, ви можете перейти на Premium</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>Конфігурацію API видалено</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>Сервер «%1» видалено</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>Там уже є папка з такою назвою</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>Папка не існує</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>До папки неможливо записувати</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>До файлу неможливо записувати</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Не вдалося записати файл: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>Такої папки немає</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>Цю папку неможливо прочитати</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>Показати</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключитися</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Відключитися</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Відвідати вебсайт</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Вийти</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>Показати текст</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>Сховати текст</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>Не вдалося завантажити список змін</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>Вийшла нова версія: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>Вийшла нова версія: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>Остання перевірка оновлень не вдалася: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Відключено</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Підготовка</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Підключення...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Відключення...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Перепідключення...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>Порт має бути в діапазоні від 1 до 65535</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: введіть дійсну IP-адресу або доменне ім’я</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Хост: введіть дійсну IP-адресу або доменне ім’я</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>Шлях має починатися з «/»</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>Файл завеликий</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>Не вдається прочитати файл</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>Неправильний формат JSON</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>Не вдалося зберегти налаштування</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>Не вдалося видалити налаштування</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>Цей формат підписки більше не підтримується</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>Цей застарілий тип підписки більше не можна використовувати для підключення в цій версії програми.
Видаліть сервер із програми, щоб продовжити.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>Не можна видалити сервер під час активного підключення</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>Не вдалося відкрити посилання: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>Не вдалося відкрити теку: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>Не вдалося зберегти файл: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>Файл збережено: %1</translation>
    </message>
</context>
</TS>
