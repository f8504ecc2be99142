<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ur_PK">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>یہ پتہ درست IP پتہ نہیں لگتا</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS سرور پہلے سے موجود ہے: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>نیا DNS سرور شامل کیا گیا: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>DNS سرور ہٹا دیا گیا: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>فائل 1 MiB سے بڑی ہے: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>فائل نہیں کھل سکی: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>فائل سے JSON ڈیٹا پارس نہیں ہو سکا: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>فائل میں JSON ڈیٹا ارے نہیں ہے: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>DNS سرورز کی فہرست محفوظ نہیں ہو سکی</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>درآمد مکمل ہو گئی</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>غیر فعال</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>فعال</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%2 میں سے %1</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;آپ کے علاقے میں دستیاب نہیں۔ اگر محفوظ کنکشن آن ہے تو اسے بند کریں، پچھلی اسکرین پر واپس جائیں اور دوبارہ کوشش کریں۔&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>یہ ایپلیکیشن پہلے ہی شامل کی جا چکی ہے</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>ایپلیکیشن شامل کی گئی: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>منتخب ایپلیکیشنز شامل کر دی گئیں</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>ایپلیکیشن ہٹا دی گئی: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>کوئی ایپلیکیشن منتخب نہیں کی گئی</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>فعال کنکشن کے دوران بیک اپ سے ترتیبات بحال نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>بیک اپ فائل کھولیں</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>بیک اپ فائلیں (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>جاری رکھنے کے لیے تصویر میں دکھائے گئے ہندسے درج کریں</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>نئی تصویر</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>تصویر کے ہندسے</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بند کریں</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>اپ ڈیٹ کریں</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>چھوڑ دیں</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>بنانے کی تاریخ: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>آخری ہینڈ شیک: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>موصول شدہ ڈیٹا: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>بھیجا گیا ڈیٹا: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>اجازت یافتہ IP: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>کلائنٹ کا نام خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>کلائنٹ کا نام</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>نام تبدیل کریں</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>رسائی منسوخ کریں</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>کنیکٹ کریں</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>تیاری ہو رہی ہے...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>کنیکٹ ہو رہا ہے...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>کنیکٹڈ</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>ڈسکنیکٹ ہو رہا ہے...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>دوبارہ کنیکٹ ہو رہا ہے...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>کاپی ہو گیا</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>دکھائیں</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>چھپائیں</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کاپی کریں</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>ایک فولڈر اوپر</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>فولڈر</translation>
    </message>
    <message>
        <source>File</source>
        <translation>فائل</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>اس فولڈر میں اس قسم کی کوئی فائل نہیں</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>فائل کا نام</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>اس نام کی فائل پہلے سے موجود ہے: محفوظ کرنے سے وہ بدل جائے گی</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>کھولیں</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>اس نام کی فائل پہلے سے موجود ہے۔ محفوظ کرنے سے اس کا مواد بدل جائے گا۔</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; کو تبدیل کریں؟</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>تبدیل کریں</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>واپس</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ اس کمپیوٹر پر پورٹس، فائلیں یا لوکل ساکٹس کھولتا:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>اس کنفیگریشن میں OpenVPN کی ترتیبات شامل ہیں۔ ایسی کنفیگریشنز میں نقصان دہ اسکرپٹس ہو سکتے ہیں، اس لیے اسے صرف تب شامل کریں جب آپ اس کے فراہم کنندہ پر پوری طرح بھروسا کرتے ہوں۔ </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>درآمد شدہ کنفیگریشن میں ممکنہ طور پر خطرناک سطریں ملی ہیں:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>وہ سطریں جن کا کلائنٹ کنفیگریشن میں بے ضرر ہونا معلوم نہیں، کنیکٹ کرتے وقت چھوڑ دی جاتی ہیں:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ اس کمپیوٹر کی سروسز تک پہنچتا:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ پروگرام چلاتا یا کور کا ماحول بدلتا:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ اس کمپیوٹر پر فائلیں ڈاؤن لوڈ کرتا:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ اس کمپیوٹر کی نیٹ ورک سیٹنگز بدلتا:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>درآمد شدہ کنفیگریشن سے ہٹا دیا گیا، کیونکہ یہ کلائنٹ اسے نہیں جانتا یا یہ کسی دوسرے رکن کو دہراتا ہے:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>یہ کنفیگریشن شامل نہیں کی جا سکتی: یہ کلائنٹ اس کے وہ حصے ہٹاتا ہے جن سے دوسرے حصوں کی ٹریفک گزرتی ہے، تو ٹریفک کنفیگریشن میں لکھے سے مختلف جگہ جاتی:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>ایپلیکیشن میں شامل کیا گیا: %1۔</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>شامل نہیں کیا جا سکا: %1۔ %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>سرور &apos;%1&apos; پر کوئی اور عمل جاری ہے۔ اس کے مکمل ہونے تک انتظار کریں۔</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>سرور سے کنکشن کی جانچ ہو رہی ہے۔ اس کے مکمل ہونے تک انتظار کریں۔</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 کامیابی سے انسٹال ہو گیا۔ </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 سرور پر پہلے سے انسٹال ہے۔ </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
سرور پر پہلے سے انسٹال کنٹینرز شامل کر دیے گئے</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
سرور پر پہلے سے انسٹال کنٹینرز ملے۔ تمام انسٹال شدہ کنٹینرز ایپلیکیشن میں شامل کر دیے گئے ہیں</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>سرور کامیابی سے شامل ہو گیا</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>ترتیبات کامیابی سے اپ ڈیٹ ہو گئیں</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>سرور &apos;%1&apos; ہٹا دیا گیا</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>سرور &apos;%1&apos; کو ری بوٹ کرنے سے پہلے اس سے ڈسکنیکٹ کریں۔</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>سرور &apos;%1&apos; ری بوٹ ہو گیا</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>سرور &apos;%1&apos; سے تمام کنٹینرز ہٹا دیے گئے</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 کو سرور &apos;%2&apos; سے ہٹا دیا گیا</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>%1 کی محفوظ شدہ پروفائل صاف کر دی گئی</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>%1 پر SFTP ڈرائیو منقطع ہو گئی</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>JSON ڈیٹا پارس نہیں ہو سکا: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>JSON ڈیٹا ارے نہیں ہے</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>درست IP پتہ یا ڈومین نام درج کریں</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>نئی سائٹ شامل کی گئی: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>سائٹ ہٹا دی گئی: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>سائٹس کی فہرست صاف کر دی گئی!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>فائل 1 MiB سے بڑی ہے: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>فائل نہیں کھل سکی: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>درآمد مکمل ہو گئی</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>لاگ فائلیں (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>خرابی</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>تعینات نہیں</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>چل رہا ہے</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>رکا ہوا</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>نامعلوم</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>جانچ ہو رہی ہے...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>پورٹ تک رسائی ممکن ہے</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>پورٹ تک رسائی ممکن نہیں</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>سرور سے Telegram تک رسائی ممکن ہے</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>سرور سے Telegram تک رسائی ممکن نہیں</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>منسلک کلائنٹس: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>کنفیگریشن کی آخری تازہ کاری: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>حالت</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>انٹرنیٹ تک رسائی نہیں: کنکشن بحال ہونے تک ترتیبات مقفل ہیں۔</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورٹ 1 سے 65535 کے درمیان ہونی چاہیے</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>درست عوامی ہوسٹ نام یا IP پتہ درج کریں</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>Fake TLS کے لیے درست ڈومین نام درج کریں</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>ٹیگ %1 ہیکساڈیسیمل ہندسوں کا ہونا چاہیے</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>درست IPv4 پتہ درج کریں</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>پراکسی فعال</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>اپ ڈیٹ ہو رہا ہے</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>عوامی ہوسٹ</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>ٹرانسپورٹ موڈ</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>معیاری</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>Fake TLS ڈومین</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>ورکرز</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>خودکار</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>دستی</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>ورکرز کی تعداد (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>NAT کے پیچھے سرور کے لیے: اس کے اندرونی اور بیرونی پتے</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>اندرونی IP پتہ</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>بیرونی IP پتہ</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>اشتہاری ٹیگ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>صارف نام</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>نامعلوم کلائنٹس کو بھیس والی سائٹ کے طور پر دکھائیں</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>Telegram کی درمیانی پراکسیز استعمال کریں</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>TLS کی نقل</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>سیکرٹس</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>سیکرٹ</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کاپی کریں</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کاپی ہو گیا</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>نیا سیکرٹ بنائیں</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>اضافی سیکرٹ %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ہٹائیں</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>سیکرٹ شامل کریں</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>شیئرنگ</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>لنک کاپی کریں</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>تشخیص</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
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
        <translation>محفوظ کنکشن قائم ہو گیا</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>محفوظ کنکشن منقطع ہو گیا</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>%1 سے سروسز ہٹائی جا رہی ہیں</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>عام طور پر اس میں 5 منٹ سے زیادہ نہیں لگتے</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>ڈیولپر مینو</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>گیٹ وے اینڈ پوائنٹ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>ری سیٹ کریں</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>ترتیبات محفوظ ہو گئیں</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>ڈیولپر گیٹ وے ماحول</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>فعال کنکشن کے دوران سرور تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>کنفیگریشن کی تیاری کے دوران ڈسکنیکٹ نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>لاگنگ فعال ہے</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>ڈیولپر گیٹ وے فعال ہے</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>اسپلٹ ٹنلنگ فعال ہے</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>اسپلٹ ٹنلنگ غیر فعال ہے</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>سرور کی ترتیبات</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>سبسکرپشن ختم ہو گئی۔ براہ کرم تجدید کریں</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>سبسکرپشن جلد ختم ہونے والی ہے</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>فعال کنکشن کے دوران پروٹوکول تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>کنکشن بنانے کی کوشش کے دوران پروٹوکول تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>فعال کنکشن کے دوران پروٹوکول تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>پروٹوکول</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>OpenVPN کی ترتیبات</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN پتوں کا سب نیٹ</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>نیٹ ورک پروٹوکول</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>انکرپشن خودکار طے کریں</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>ہیش</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>سائفر</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS تصدیق</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>VPN کے باہر DNS درخواستیں بلاک کریں</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>کلائنٹ کنفیگریشن کی اضافی کمانڈز</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>سرور کنفیگریشن کی اضافی کمانڈز</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>کنکشن کے اختیارات دکھائیں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG کی ترتیبات</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - خصوصی جنک پیکٹ 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - خصوصی جنک پیکٹ 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - خصوصی جنک پیکٹ 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - خصوصی جنک پیکٹ 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - خصوصی جنک پیکٹ 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG کی ترتیبات</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>H1-H4 فیلڈز کی قدریں منفرد ہونی چاہئیں</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>S1-S4 فیلڈز کی قدروں سے ایک ہی سائز کے دو پیکٹ نہیں بننے چاہئیں</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>ہر فیلڈ میں درست قدر بھریں</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN پتوں کا سب نیٹ</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - جنک پیکٹس کی تعداد</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - جنک پیکٹ کا کم از کم سائز</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - جنک پیکٹ کا زیادہ سے زیادہ سائز</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - انیشی ایشن پیکٹ کا جنک سائز</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - رسپانس پیکٹ کا جنک سائز</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - کوکی ریپلائی پیکٹ کا جنک سائز</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - ٹرانسپورٹ پیکٹ کا جنک سائز</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - انیشی ایشن پیکٹ کا میجک ہیڈر</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - رسپانس پیکٹ کا میجک ہیڈر</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - انڈرلوڈ پیکٹ کا میجک ہیڈر</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - ٹرانسپورٹ پیکٹ کا میجک ہیڈر</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - خصوصی جنک پیکٹ 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - خصوصی جنک پیکٹ 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - خصوصی جنک پیکٹ 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - خصوصی جنک پیکٹ 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - خصوصی جنک پیکٹ 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard کی ترتیبات</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard کی ترتیبات</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN پتوں کا سب نیٹ</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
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
        <translation>کوئی نہیں</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>سیکیورٹی</translation>
    </message>
    <message>
        <source>None</source>
        <translation>کوئی نہیں</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>فنگر پرنٹ</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>سرور کا نام (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>XRay کی ترتیبات</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>اس سرور تک آپ کو صرف پڑھنے کی رسائی ہے۔ XRay کی ترتیبات میں ترمیم نہیں کی جا سکتی۔</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>ٹرانسپورٹ</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>سیکیورٹی</translation>
    </message>
    <message>
        <source>None</source>
        <translation>کوئی نہیں</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>محفوظ شدہ ترتیبات</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>یہ ترتیبات اس ڈیوائس پر رکھیں اور بعد میں دوبارہ لاگو کریں</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>ترتیبات ری سیٹ کریں</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>ترتیبات ڈیفالٹ پر ری سیٹ ہو گئیں۔ انہیں سرور پر لاگو کرنے کے لیے &quot;محفوظ کریں&quot; دبائیں۔</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON فائلیں (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>کھولیں</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>کنفیگریشن کامیابی سے درآمد ہو گئی</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>کنفیگریشن درآمد نہیں ہو سکی</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>اس ڈیوائس پر رکھی گئی ترتیبات کی نقول۔ ان میں سے ایک لاگو کریں، پھر اسے سرور پر لگانے کے لیے ترتیبات محفوظ کریں۔</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>محفوظ شدہ ترتیبات</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>موجودہ ترتیبات محفوظ کریں</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>ترتیبات محفوظ ہو گئیں</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>فائل سے درآمد کریں</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>ابھی کوئی محفوظ شدہ ترتیبات نہیں</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>ترتیبات لاگو ہو گئیں۔ انہیں سرور پر لاگو کرنے کے لیے XRay ترتیبات کے صفحے پر &quot;محفوظ کریں&quot; دبائیں۔</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>برآمد کریں</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف کریں</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>ٹرانسپورٹ</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>موڈ</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>ہوسٹ</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>پاتھ</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>ہیڈرز کا سانچہ</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>اپ لنک HTTP طریقہ</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>gRPC ہیڈر غیر فعال کریں</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>SSE ہیڈر غیر فعال کریں</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>سیشن کی جگہ</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>سیشن کلید</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>سیکوئنس کی جگہ</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>سیکوئنس کلید</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>اپ لنک ڈیٹا کی جگہ</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>اپ لنک ڈیٹا کلید</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>اپ لنک ٹکڑے کا سائز</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes، کم از کم</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs، کم از کم</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs، کم از کم</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>ملٹی پلیکسنگ (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>آن</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>آف</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>پیڈنگ (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>مبہم کاری آن</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>مبہم کاری آف</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>حد 10–100، ڈیفالٹ %1 ms</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>اپ لنک گنجائش</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0، ڈیفالٹ %1 MB/s</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>ڈاؤن لنک گنجائش</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>ریڈ بفر کا سائز</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1، ڈیفالٹ %1 MB</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>رائٹ بفر کا سائز</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>کنجیشن کنٹرول</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>پیڈنگ بائٹس</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>کم از کم پیڈنگ بائٹس</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>زیادہ سے زیادہ پیڈنگ بائٹس</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>پیڈنگ (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>پیڈنگ مبہم کاری</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>کلید</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>ہیڈر</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>جگہ</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>طریقہ</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>پیڈنگ بائٹس</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>ڈیفالٹ</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>ملٹی پلیکسنگ (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>ملٹی پلیکسنگ</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency، کم از کم</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections، کم از کم</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes، کم از کم</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes، کم از کم</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes، زیادہ سے زیادہ</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs، کم از کم</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs، زیادہ سے زیادہ</translation>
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
        <translation>فعال کنٹینر نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>DNS سروس</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>DNS سروس صرف VPN ٹنل کے ذریعے جواب دیتی ہے: یہ اس سرور سے کنیکٹ رہنے کے دوران استعمال ہوتی ہے اور باہر سے اس تک رسائی نہیں ہو سکتی۔</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ہٹائیں</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>DNS سروس کو سرور سے ہٹائیں؟</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>سروس اپنے ڈیٹا سمیت سرور سے ہٹا دی جائے گی۔</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>MTProxy کی ترتیبات</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>SFTP کی ترتیبات</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>ہوسٹ</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>صارف نام</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>پاس ورڈ</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>سرور کے فولڈر کو اس کمپیوٹر پر ڈرائیو کے طور پر ماؤنٹ کرنے کے لیے &quot;فولڈر ماؤنٹ کریں&quot; دبائیں: یہ اوپر دی گئی قدروں کے ساتھ SFTP پر ماؤنٹ ہوتا ہے۔ SFTP کی سہولت والا کوئی فائل مینیجر (مثلاً آپ کے ڈیسک ٹاپ کا فائل مینیجر یا کوئی SFTP کلائنٹ) بھی یہاں دکھائے گئے ہوسٹ، پورٹ، صارف نام اور پاس ورڈ سے اسے کھول سکتا ہے۔</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>فولڈر ماؤنٹ کریں</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>SOCKS5 پراکسی کی ترتیبات</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>ہوسٹ</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>صارف نام</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>پاس ورڈ</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>کنکشن کی ترتیبات تبدیل کریں</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورٹ 1 سے 65535 کے درمیان ہونی چاہیے</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>صارف نام خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>پاس ورڈ خالی نہیں ہو سکتا</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Telemt کی ترتیبات</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Tor سائٹ کی ترتیبات</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>سائٹ کا پتہ</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>یہ پتہ کھولنے کے لیے Tor Browser استعمال کریں۔ سائٹ کی فائلیں آپ کے سرور پر ہیں؛ پتہ صرف اسی وقت بدلتا ہے جب سروس دوبارہ انسٹال کی جائے۔</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>ترتیبات</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>سرورز</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>کنکشن</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>ایپلیکیشن</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>خبریں اور اطلاعات</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>بیک اپ</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar کے بارے میں</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>ڈیولپر کنسول</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>ایپلیکیشن بند کریں</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar آپ کے اپنے سرور پر VPN سیٹ اپ کر کے چلاتا ہے، یا آپ کو کسی VPN سروس سے جوڑتا ہے۔</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar کے بارے میں</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>ہدایات، خبریں اور عام سوالات کے جوابات</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ویب سائٹ</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>ایپلیکیشن کو سیٹ اپ اور استعمال کرنے کا طریقہ</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>دستاویزات</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>سافٹ ویئر ورژن: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>ڈیولپر موڈ فعال ہے</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>اپ ڈیٹس چیک کریں</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>رازداری کی پالیسی</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>کنکشن بنانے کی کوشش کے دوران سرور کا مقام تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>فعال کنکشن کے دوران سرور کا مقام تبدیل نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>کنکشن کا مقام</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>سبسکرپشن کی ترتیبات</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>سبسکرپشن ختم ہو گئی۔ براہ کرم تجدید کریں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>ڈیوائس الگ کر دی گئی</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>منسلک ڈیوائسز کا انتظام کریں</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>فعال ڈیوائسز</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>سپورٹ ٹیگ: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>آخری اپ ڈیٹ: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (موجودہ ڈیوائس)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>ڈیوائس %1 کو الگ کریں؟</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>ڈیوائس آپ کی سبسکرپشن سے منقطع کر دی جائے گی۔</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>کسی دوسری ڈیوائس پر کیسے کنیکٹ کریں</translation>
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
        <translation>راؤٹرز</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>کنفیگریشن فائلیں (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>%1 کی کنفیگریشن فائل منسوخ کریں؟</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>فائل کام کرنا بند کر دے گی۔ دوبارہ کنیکٹ کرنے کے لیے نئی کنفیگریشن فائل بنائیں۔</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>کنفیگریشن منسوخ کر دی گئی</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>دوسری VPN ایپلیکیشنز سے کنیکٹ کرنے کے لیے کنفیگریشن فائلیں</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>کنفیگریشن فائلیں</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>کنفیگریشن فائل محفوظ کریں</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>نئی کنفیگریشن فائل بنائیں</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>رسائی منسوخ کریں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>ڈیوائس الگ کر دی گئی</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>سبسکرپشن کی حالت</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>کب تک درست</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>فعال کنکشنز</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>سبسکرپشن کی تجدید کریں</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>سبسکرپشن کلید</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>کنفیگریشن فائلیں</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>فعال ڈیوائسز</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>سپورٹ</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>کسی دوسری ڈیوائس پر کیسے کنیکٹ کریں</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>API کنفیگریشن دوبارہ لوڈ کریں</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>API کنفیگریشن دوبارہ لوڈ کریں؟</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>کنکشن کی کنفیگریشن گیٹ وے سے دوبارہ حاصل کی جائے گی۔</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>فعال کنکشن کے دوران API کنفیگریشن دوبارہ لوڈ نہیں کی جا سکتی</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>اس ڈیوائس کو الگ کریں</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>کیا آپ واقعی اس ڈیوائس کو الگ کرنا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>اس سے ڈیوائس آپ کی سبسکرپشن سے الگ ہو جائے گی۔ آپ &quot;API کنفیگریشن دوبارہ لوڈ کریں&quot; دبا کر اسے کسی بھی وقت دوبارہ جوڑ سکتے ہیں۔</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>فعال کنکشن کے دوران ڈیوائس الگ نہیں کی جا سکتی</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>ایپلیکیشن سے ہٹائیں</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>%1 کو ایپلیکیشن سے ہٹائیں؟</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>سبسکرپشن فعال رہتی ہے؛ سرور بعد میں دوبارہ شامل کیا جا سکتا ہے۔</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>فعال کنکشن کے دوران سرور نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>سبسکرپشن کلید</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>کلید کاپی کریں</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کاپی ہو گیا</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>کلید فائل کے طور پر محفوظ کریں</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>کنفیگریشن فائلیں (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>کلید کا متن دکھائیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>ہمارے تکنیکی سپورٹ ماہرین کسی بھی وقت آپ کی مدد کے لیے تیار ہیں</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>سپورٹ</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ای میل</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>بلنگ اور آرڈرز کے لیے ای میل</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ویب سائٹ</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>سپورٹ ٹیگ</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>قابلِ عمل فائل کھولیں</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>قابلِ عمل فائلیں (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>فعال کنکشن کے دوران اسپلٹ ٹنلنگ کی ترتیبات تبدیل نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>ایپس کے لحاظ سے اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>صرف فہرست میں شامل ایپلیکیشنز VPN سے گزرتی ہیں</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>فہرست میں شامل ایپلیکیشنز VPN کو بائی پاس کرتی ہیں</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>ایپلیکیشن شامل کریں</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>انسٹال شدہ ایپلیکیشنز میں سے منتخب کریں</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>انسٹال شدہ ایپلیکیشنز</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>منتخب شامل کریں</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>فعال کنکشن کے دوران ترتیبات ری سیٹ نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>ایپلیکیشن</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>ایپلیکیشن کی ونڈو اسکرین شاٹس اور اسکرین ریکارڈنگز میں آ سکتی ہے</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>ایپلیکیشن کے اسکرین شاٹس کی اجازت دیں</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>بغیر پڑھی خبروں پر ترتیبات کے ٹیب کو نشان زد کریں</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>اطلاعات فعال کریں</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>ہر بار ڈیوائس شروع ہونے پر ایپلیکیشن چلائیں</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>خودکار آغاز</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>ایپلیکیشن شروع ہونے پر VPN سے کنیکٹ کریں</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>خودکار کنکشن</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>ایپلیکیشن کو چھوٹی حالت میں چلائیں</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>چھوٹی حالت میں شروع کریں</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>فعال</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>غیر فعال</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>لاگنگ</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>ترتیبات ری سیٹ کریں اور ایپلیکیشن سے تمام ڈیٹا ہٹائیں</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>تمام ترتیبات ڈیفالٹ پر ری سیٹ ہو جائیں گی۔ تمام انسٹال شدہ سروسز سرور پر موجود رہیں گی۔</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>ترتیبات ری سیٹ کریں اور ایپلیکیشن سے تمام ڈیٹا ہٹائیں؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>بیک اپ فائل محفوظ کریں</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>بیک اپ فائلیں (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>بیک اپ میں آپ کے سرورز، ان کی کلیدیں اور ایپلیکیشن کی ترتیبات ہوتی ہیں۔ فائل کو محفوظ جگہ پر رکھیں۔</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>بیک اپ</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>اپنی کنفیگریشن کا بیک اپ بنائیں</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>آپ اپنی ترتیبات کو بیک اپ فائل میں محفوظ کر سکتے ہیں تاکہ اگلی بار ایپلیکیشن انسٹال کرنے پر انہیں بحال کر سکیں۔</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>بیک اپ بنائیں</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>بیک اپ سے بحال کریں</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>کنکشن</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>جب سرور پر DNS سروس انسٹال ہو تو کنکشن اسی کے ذریعے نام حل کرتا ہے</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>سرور کا DNS استعمال کریں</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>اس وقت استعمال ہوتے ہیں جب سرور کا DNS بند ہو یا انسٹال نہ ہو</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS سرورز</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>منتخب کریں کہ کون سی سائٹس VPN سے گزریں یا اسے بائی پاس کریں</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>سائٹس کے لحاظ سے اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>منتخب کریں کہ کون سی ایپلیکیشنز VPN سے گزریں یا اسے بائی پاس کریں</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>ایپس کے لحاظ سے اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>VPN کنکشن ٹوٹنے پر انٹرنیٹ بلاک کرتا ہے</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>کِل سوئچ</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>ترتیبات محفوظ ہو گئیں</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>ڈیفالٹ سرور کسٹم DNS کی سہولت نہیں دیتا</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>اگر سرور کا DNS بند ہو یا انسٹال نہ ہو تو کنکشن یہ DNS سرورز استعمال کرتا ہے</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS سرورز</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>بنیادی DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>ثانوی DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>ڈیفالٹ بحال کریں</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>ترتیبات ری سیٹ ہو گئیں</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>فعال کنکشن کے دوران کِل سوئچ کی ترتیبات تبدیل نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>VPN کنکشن ٹوٹنے پر تمام انٹرنیٹ ٹریفک بلاک کرتا ہے تاکہ ڈیوائس سے کچھ بھی غیر محفوظ طریقے سے باہر نہ جائے</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>کِل سوئچ</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>کِل سوئچ فعال کریں</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>VPN جان بوجھ کر بند کرنے پر بھی انٹرنیٹ تک رسائی بلاک رہتی ہے</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>سخت موڈ</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>کِل سوئچ فعال ہونے پر یہاں درج DNS سرورز قابلِ رسائی رہیں گے</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS مستثنیات</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>پتوں کی فائل کھولیں</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>پتوں کی فائلیں (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>پتے محفوظ کریں</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>کِل سوئچ فعال ہونے پر یہاں درج DNS سرورز قابلِ رسائی رہیں گے</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS مستثنیات</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4 پتہ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>شامل کریں</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>پتے درآمد / برآمد کریں</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>پتوں کی فہرست محفوظ کریں</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>درآمد کریں</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>فائل کے پتے فہرست کی جگہ لے سکتے ہیں یا اس میں شامل کیے جا سکتے ہیں۔</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>پتے درآمد کریں</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>درآمد شدہ پتے موجودہ پتوں میں شامل کریں</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>پتوں کی فہرست بدلیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>لاگز کسی مسئلے کی وجہ تلاش کرنے میں مدد دیتے ہیں۔ یہ 14 دن بعد خود بخود بند ہو جاتے ہیں اور لاگ فائلیں حذف کر دی جاتی ہیں۔</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>لاگنگ</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>لاگز فعال کریں</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>کلائنٹ لاگز</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>لاگز کا فولڈر کھولیں</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>لاگز برآمد کریں</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>سروس لاگز</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>لاگز صاف کریں</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>ایپلیکیشن اور سروس کی لاگ فائلیں حذف کر دی جائیں گی۔</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>لاگز صاف کریں؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>لاگز صاف کر دیے گئے</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>اپ ڈیٹ کریں</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>چھوڑ دیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>ابھی کوئی خبر نہیں</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>خبریں اور اطلاعات</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>تمام انسٹال شدہ کنٹینرز ایپلیکیشن میں شامل کر دیے گئے ہیں</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>کوئی نیا انسٹال شدہ کنٹینر نہیں ملا</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>سرور پر پہلے سے انسٹال سروسز کو ایپلیکیشن میں شامل کریں</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>پہلے سے انسٹال سروسز کے لیے سرور کی جانچ کریں</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>سرور ری بوٹ کریں</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>فعال کنکشن کے دوران سرور ری بوٹ نہیں کیا جا سکتا</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>کیا آپ سرور ری بوٹ کرنا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>ری بوٹ میں تقریباً 30 سیکنڈ لگ سکتے ہیں۔ کیا آپ واقعی آگے بڑھنا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>فعال کنکشن کے دوران سرور نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>سرور سے Quenvar سافٹ ویئر صاف کریں</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>کیا آپ سرور سے Quenvar سافٹ ویئر صاف کرنا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>جن صارفین کے ساتھ آپ نے کنکشن شیئر کیا ہے وہ اب اس سے کنیکٹ نہیں ہو سکیں گے۔</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>API کنفیگریشن ری سیٹ کریں</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>فعال کنکشن کے دوران API کنفیگریشن ری سیٹ نہیں کی جا سکتی</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>کیا آپ API کنفیگریشن ری سیٹ کرنا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>نام تبدیل کریں</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>پروٹوکولز</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>سروسز</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>انتظام</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>سرور کا نام خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>سرور کا نام</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>یہ پروٹوکول اب معاونت یافتہ نہیں ہے۔</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>سرور کی ترتیبات</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>اس ڈیوائس کی ترتیبات</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>کنکشن کے اختیارات دکھائیں</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>%1 پروفائل صاف کریں</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>فعال کنکشن کے دوران %1 پروفائل صاف نہیں کی جا سکتی</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>%1 پروفائل صاف کریں؟</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>کنکشن کی کنفیگریشن صرف اس ڈیوائس کے لیے حذف کی جائے گی</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>انسٹال نہیں</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>یہ پروٹوکول اب معاونت یافتہ نہیں ہے۔</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>انسٹال نہیں</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>سرورز</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>سائٹس کی فائل کھولیں</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>سائٹس کی فائلیں (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>سائٹس محفوظ کریں</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>فعال کنکشن کے دوران اسپلٹ ٹنلنگ کی ترتیبات تبدیل نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>ڈیفالٹ سرور اسپلٹ ٹنلنگ کی سہولت نہیں دیتا</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>سائٹس کے لحاظ سے اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>اسپلٹ ٹنلنگ</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>صرف فہرست میں شامل سائٹس VPN سے گزرتی ہیں</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>فہرست میں شامل سائٹس VPN کو بائی پاس کرتی ہیں</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>سائٹ یا IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>شامل کریں</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>درآمد کریں</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>سائٹس کی فہرست محفوظ کریں</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>سائٹس کی فہرست صاف کریں</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>فائل کی سائٹس فہرست کی جگہ لے سکتی ہیں یا اس میں شامل کی جا سکتی ہیں۔</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>سائٹس درآمد کریں</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>درآمد شدہ سائٹس موجودہ سائٹس میں شامل کریں</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>سائٹس کی فہرست بدلیں</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>سائٹس کی فہرست صاف کریں؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>کیا %1 کو سائٹس کی فہرست سے ہٹا دیں؟</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ہٹائیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>مفت خصوصیات</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>تجویز کردہ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>سبسکرائب کریں — %2 کے لیے %1</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro کا VPN</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>اس وقت کوئی سروس دستیاب نہیں۔ بعد میں دوبارہ کوشش کریں۔</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>درست ای میل پتہ درج کریں</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>ٹرائل کی تفصیلات اس پتے پر بھیجی جاتی ہیں۔</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>اکاؤنٹ بنائیں</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ای میل</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>کنکشن</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>کنفیگریشن فائل کھولیں</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>کنفیگریشن فائلیں (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>کلید پیسٹ کریں</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>پیسٹ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>کنکشن کے دیگر اختیارات</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>کنکشن کلید</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>کنکشن کی ترتیبات والی فائل</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR کوڈ</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>SSH کے ذریعے اپنے سرور پر سروسز انسٹال کریں</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>سیلف ہوسٹڈ VPN</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>بیک اپ سے بحال کریں</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>لاگز فعال کریں</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>کلائنٹ لاگز برآمد کریں</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>سپورٹ ٹیگ</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کاپی ہو گیا</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>Kestrune کے ذریعے VPN سبسکرپشن کی ادائیگی کریں اور یہاں پیسٹ کرنے کے لیے کنکشن کلید حاصل کریں۔</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>Kestrune کی ویب سائٹ کھولتا ہے</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Tessaro کے تیار کنکشنز</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro کا VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP پتہ خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>پتہ 255.255.255.255:88 کی شکل میں درج کریں</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>لاگ ان خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>پاس ورڈ/نجی کلید خالی نہیں ہو سکتی</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>اپنا سرور کنفیگر کریں</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>سرور کا IP پتہ [:پورٹ]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>SSH صارف نام</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>پاس ورڈ یا SSH نجی کلید</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>نجی کلید مکمل پیسٹ کی جاتی ہے، BEGIN والی سطر سے END والی سطر تک؛ پاس فریز سے محفوظ کلید کنکشن کی جانچ کے وقت پاس فریز مانگتی ہے۔</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>انسٹالیشن کی قسم منتخب کریں</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>VPN پروٹوکول منتخب کریں</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>دستی</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>سیٹ اپ چھوڑ دیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>یہ سرور پہلے ہی ایپلیکیشن میں شامل کیا جا چکا ہے</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>انسٹال ہو رہا ہے</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>سرور کسی دوسرے سافٹ ویئر کے پیکجز انسٹال کرنے میں مصروف ہے۔ انسٹالیشن اس کے مکمل ہونے تک انتظار کرتی ہے؛ آپ اسے منسوخ کر سکتے ہیں۔</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>عام طور پر اس میں 5 منٹ سے زیادہ نہیں لگتے</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>انسٹالیشن منسوخ کریں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورٹ 1 سے 65535 کے درمیان ہونی چاہیے</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>%1 انسٹال ہو رہا ہے</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>نیٹ ورک پروٹوکول</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورٹ</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>پورٹس</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>انسٹال کریں</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>یہ پروٹوکول اب معاونت یافتہ نہیں ہے۔</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>سرور پر انسٹال کرنے کے لیے پروٹوکول منتخب کریں</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN پروٹوکول</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>QR کوڈ</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>اس ڈیوائس پر کوئی کیمرا دستیاب نہیں۔ اس کے بجائے کنکشن کلید پیسٹ کریں یا کنکشن کی ترتیبات والی فائل کھولیں۔</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>کنکشن کے دیگر اختیارات</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>آئیے شروع کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>vpn://... سے شروع ہونے والی سطر</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>کنکشن کلید</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>کلید</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>نیا کنکشن</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>کنکشن کوڈز صرف قابلِ اعتماد ذرائع سے استعمال کریں۔ عوامی ذرائع کے کوڈز آپ کا ڈیٹا چرانے کے لیے بنائے گئے ہو سکتے ہیں۔</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>TessaroWG کنکشن میں تبدیل کریں</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>مواد سمیٹیں</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>مواد دکھائیں</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>کنیکٹ کریں</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>شیئر کریں</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>OpenVPN کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>WireGuard کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>TessaroWG کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>XRay کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>کنکشن: </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>کنکشن کی ترتیبات والی فائل: </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>کنفیگریشن منسوخ کر دی گئی</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>کنکشن</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>صارفین</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>صارف نام خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>صارف نام</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>نیا کلائنٹ</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>سرور</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>پروٹوکول</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>کنکشن کی شکل</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Quenvar کنکشن کلید</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>OpenVPN کی اصل شکل</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>WireGuard کی اصل شکل</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>TessaroWG کی اصل شکل</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>XRay کی اصل شکل</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>اپنی ڈیوائسز کے لیے استعمال کریں، یا ان لوگوں کے ساتھ شیئر کریں جن پر آپ سرور کے انتظام کے لیے بھروسا کرتے ہیں۔</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>سرور اور VPN تک مکمل رسائی شیئر کریں</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>تلاش کریں</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>بنانے کی تاریخ: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>صارف - %1 کی کنفیگریشن منسوخ کریں؟</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>صارف اب آپ کے سرور سے کنیکٹ نہیں ہو سکے گا۔</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>کوئی سرور شیئر نہیں کیا جا سکتا۔ کنکشن شیئر کرنے کے لیے اپنا سرور شامل کریں۔</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>اس سرور پر کوئی پروٹوکول شیئر نہیں کیا جا سکتا۔ کنکشن شیئر کرنے کے لیے سرور پر VPN پروٹوکول انسٹال کریں۔</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>کنفیگریشن فائلیں (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کاپی کریں</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کاپی ہو گیا</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>کنفیگریشن اسٹرنگ کاپی کریں</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>فائل میں محفوظ کریں</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>کنکشن کی ترتیبات دکھائیں</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>Quenvar ایپلیکیشن میں QR کوڈ پڑھنے کے لیے &quot;+&quot; ٹیب کھولیں اور &quot;QR کوڈ&quot; منتخب کریں</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Quenvar مکمل رسائی: </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>مکمل رسائی کی ترتیبات والی فائل: </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar کنفیگریشن محفوظ کریں</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>سرور اور VPN تک مکمل رسائی</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>ہماری تجویز ہے کہ سرور تک مکمل رسائی صرف اپنی اضافی ڈیوائسز کے لیے استعمال کریں۔
اگر آپ دوسروں کے ساتھ مکمل رسائی شیئر کرتے ہیں تو وہ سرور پر پروٹوکولز اور سروسز ہٹا اور شامل کر سکتے ہیں، جس سے تمام صارفین کے لیے VPN درست طریقے سے کام نہیں کرے گا۔</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>سرور</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>شیئر کریں</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>لاگنگ 14 دن بعد بند کر دی گئی، لاگ فائلیں حذف کر دی گئیں</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>ترتیبات بیک اپ فائل سے بحال ہو گئیں</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>لاگنگ فعال ہے۔ نوٹ کریں کہ لاگز 14 دن بعد خود بخود بند ہو جائیں گے اور تمام لاگ فائلیں حذف کر دی جائیں گی۔</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ہوم</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>شیئر کریں</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ترتیبات</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>کنکشن شامل کریں</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>نجی کلید کا پاس فریز</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>محفوظ کریں</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>بند کریں</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Halvorine is a fast, modern and secure protocol. It gives high speed and stable work even in difficult network conditions.</source>
        <translation>Halvorine ایک تیز، جدید اور محفوظ پروٹوکول ہے۔ یہ مشکل نیٹ ورک حالات میں بھی تیز رفتار اور مستحکم کام فراہم کرتا ہے۔</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Tor نیٹ ورک میں سائٹ</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS سرور</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>SFTP فائل شیئرنگ سروس</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>SOCKS5 پراکسی سرور</translation>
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
        <translation>Halvorine ایک تیز، جدید اور محفوظ پروٹوکول ہے۔ یہ مشکل نیٹ ورک حالات میں بھی مستحکم طور پر کام کرتا ہے۔</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>یہ پروٹوکول اب معاونت یافتہ نہیں ہے۔</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>لچکدار ترتیبات والا مقبول پروٹوکول۔ کلیدوں کے تبادلے کے لیے SSL/TLS استعمال ہوتا ہے۔</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine تیز رفتار اور کم توانائی خرچ کرنے والا مقبول پروٹوکول ہے۔</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>REALITY کے ساتھ XRay محفوظ ٹریفک کو ویب ٹریفک جیسا بنا دیتا ہے اور فعال جانچ (active probing) سے بچاتا ہے۔ اسے پہچاننا بہت مشکل ہے اور یہ تیز رفتار فراہم کرتا ہے۔</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec - جدید مستحکم پروٹوکول، دوسروں سے کچھ تیز، سگنل ضائع ہونے کے بعد کنکشن بحال کرتا ہے۔ Android اور iOS کے تازہ ترین ورژنز میں اس کی براہِ راست معاونت موجود ہے۔</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>دو کلکس میں Tor نیٹ ورک پر WordPress سائٹ تعینات کریں۔</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>موجودہ DNS سرور کو اپنے سرور سے بدلیں۔ اس سے آپ کی رازداری کی سطح بڑھے گی۔</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>فائلوں کو محفوظ طریقے سے رکھنے اور منتقل کرنے کے لیے اپنے سرور پر فائل والٹ بنائیں۔</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Telegram MTProto پراکسی سرور</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Telegram MTProto پراکسی (Telemt، Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>وقت کی کسوٹی پر پورا اترنے والا پروٹوکول، جس کے کئی سیکیورٹی آڈٹ ہو چکے ہیں اور جس کی ترتیبات بہت لچکدار ہیں۔ کلیدوں کا تبادلہ SSL/TLS پر ہوتا ہے۔ اس کی ٹریفک کا ایک پہچانا جانے والا دستخط ہے، اس لیے ڈیپ پیکٹ انسپیکشن سسٹمز اسے پہچان کر بلاک کر سکتے ہیں۔

خصوصیات:
* Halvorine کے تمام پلیٹ فارمز پر دستیاب
* موبائل ڈیوائسز پر عام بیٹری خرچ
* مختلف ڈیوائسز اور آپریٹنگ سسٹمز کے لیے لچکدار تخصیص
* TCP اور UDP دونوں پروٹوکولز پر کام کرتا ہے</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>چھوٹے کوڈ بیس، تیز کنکشن سیٹ اپ اور زیادہ تھرو پٹ والا ہلکا جدید پروٹوکول۔ اس کے ہینڈ شیک کی شکل مقرر اور آسانی سے پہچانی جانے والی ہے، اس لیے ڈیپ پیکٹ انسپیکشن سسٹمز اسے پہچان کر بلاک کر سکتے ہیں۔

خصوصیات:
* Halvorine کے تمام پلیٹ فارمز پر دستیاب
* موبائل ڈیوائسز پر کم توانائی خرچ
* کم سے کم کنفیگریشن درکار
* DPI سسٹمز آسانی سے پہچان لیتے ہیں (بلاک ہونے کا خطرہ)
* UDP پروٹوکول پر کام کرتا ہے</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>WireGuard کے آزمودہ ڈیزائن پر بنا پروٹوکول، جو اس کی رفتار اور سادگی برقرار رکھتا ہے اور ٹریفک کی مبہم کاری شامل کرتا ہے: پیکٹس کے سائز، ہیڈرز اور جنک پیکٹس بدلتے رہتے ہیں تاکہ ڈیپ پیکٹ انسپیکشن سسٹمز کو کنکشن VPN جیسا نہ لگے۔

خصوصیات:
* Halvorine کے تمام پلیٹ فارمز پر دستیاب
* موبائل ڈیوائسز پر کم بیٹری خرچ
* کم سے کم ترتیبات درکار
* ٹریفک تجزیے کے سسٹمز (DPI) سے ناقابلِ شناخت
* UDP پروٹوکول پر کام کرتا ہے</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>REALITY کے ساتھ XRay کنکشن کو کسی معروف ویب سائٹ کی عام HTTPS ٹریفک جیسا بناتا ہے اور فعال جانچ کا جواب اسی طرح دیتا ہے جیسے وہ سائٹ دیتی، اس لیے ڈیپ پیکٹ انسپیکشن سسٹمز کو بلاک کرنے کے لیے کچھ نہیں ملتا۔

خصوصیات:
* فعال جانچ اور DPI کی شناخت کے خلاف مزاحم
* ٹریفک چھپانے کے لیے کسی خاص کنفیگریشن کی ضرورت نہیں
* سخت سنسرشپ والے علاقوں میں بہت مؤثر
* ڈیوائسز پر کم سے کم بیٹری خرچ
* TCP پروٹوکول پر کام کرتا ہے</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IPsec کے ساتھ IKEv2 ایک جدید، مستحکم پروٹوکول ہے جو نیٹ ورک بدلنے یا سگنل ضائع ہونے کے بعد کنکشن جلدی بحال کرتا ہے اور زیادہ تر آپریٹنگ سسٹمز میں براہِ راست معاونت رکھتا ہے۔ اس کی ٹریفک آسانی سے پہچانی جاتی ہے، اس لیے ڈیپ پیکٹ انسپیکشن سسٹمز اسے پہچان کر بلاک کر سکتے ہیں۔

خصوصیات:
* Halvorine میں صرف Windows پر دستیاب
* موبائل ڈیوائسز پر کم بیٹری خرچ
* کم سے کم کنفیگریشن درکار
* DPI تجزیاتی سسٹمز سے قابلِ شناخت (آسانی سے بلاک ہوتا ہے)
* UDP پروٹوکول پر کام کرتا ہے (پورٹس 500 اور 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>DNS سروس</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>انسٹالیشن کے بعد آپ کے سرور پر ایک فائل اسٹوریج بن جاتی ہے۔ آپ کسی بھی SFTP کلائنٹ سے اس تک رسائی حاصل کر سکتے ہیں یا اسے اپنے کمپیوٹر پر ڈسک کے طور پر ماؤنٹ کر کے فائلیں محفوظ طریقے سے رکھ اور شیئر کر سکتے ہیں۔ تفصیلات کے لیے سپورٹ سیکشن دیکھیں۔</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Telegram MTProto پراکسی سرور۔ Telegram کلائنٹس کو MTProto پروٹوکول کے ذریعے آپ کے سرور سے کنیکٹ ہونے دیتا ہے۔ DPI پر مبنی بلاکنگ سے بچنے کے لیے FakeTLS موڈ کی معاونت کرتا ہے۔</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>Telemt (Rust) پر مبنی Telegram MTProto پراکسی۔ اختیاری ٹریفک ماسکنگ کے ساتھ secure اور TLS fronting موڈز کی معاونت کرتا ہے۔</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>خودکار</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>Halvorine پروٹوکول انسٹال کیا جائے گا۔ یہ مشکل نیٹ ورک حالات میں بھی تیز رفتار اور مستحکم کام فراہم کرتا ہے۔</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (ورژن 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (ورژن 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>SFTP سروس</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>کوئی خرابی نہیں</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>نامعلوم خرابی</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>فنکشن نافذ نہیں ہے</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>بیک گراؤنڈ سروس نہیں چل رہی</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>منتخب پروٹوکول موجودہ پلیٹ فارم پر معاونت یافتہ نہیں ہے</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>سرور کی جانچ ناکام ہو گئی</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>سرور کی پورٹ پہلے سے استعمال میں ہے۔ کسی دوسرے سافٹ ویئر کی جانچ کریں</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>سرور کی خرابی: Docker کنٹینر موجود نہیں</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>سرور کی خرابی: Docker ناکام ہو گیا</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>صارف نے انسٹالیشن منسوخ کر دی</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>صارف sudo گروپ کا رکن نہیں ہے</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>سرور کی خرابی: پیکج مینیجر کی خرابی</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>سرور پر sudo پیکج پہلے سے انسٹال نہیں ہے</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>سرور صارف کی ہوم ڈائریکٹری تک رسائی ممکن نہیں</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>sudoers میں اس عمل کی اجازت نہیں</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>صارف کا پاس ورڈ درکار ہے</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Docker کی خرابی: runc، cgroups v2 پر کام نہیں کرتا</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>سرور کی خرابی: cgroup ماؤنٹ پوائنٹ موجود نہیں</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Docker کی خرابی: پُل کی شرح کی حد پوری ہو گئی ہے</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>سرور کی خرابی: Linux کرنل بہت پرانا ہے</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>سرور کی خرابی: XRay سرور کی کنفیگریشن غلط ہے یا پڑھی نہیں جا سکتی</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>سرور کی خرابی: XRay سرور میں کوئی VLESS کلائنٹ نہیں</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>سرور کی خرابی: سرور سے XRay Reality کلیدیں نہیں پڑھی جا سکیں</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>سرور کی خرابی: اس سرور پر انسٹالیشن کے لیے دستیاب ڈیفالٹ کنٹینر رن ٹائم معاونت یافتہ نہیں ہے۔
 سرور پر Docker Engine دستی طور پر انسٹال کریں اور دوبارہ کوشش کریں۔</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>کنٹینر رن ٹائم کی خرابی: کنٹینر رن ٹائم سروس نہیں چل رہی۔
 سرور پر کنٹینر رن ٹائم سروس کی جانچ کریں، یا تقریباً ایک منٹ انتظار کر کے دوبارہ کوشش کریں۔</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH درخواست مسترد کر دی گئی</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH درخواست میں خلل پڑ گیا</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>SSH کی اندرونی خرابی</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>غلط نجی کلید یا غلط پاس فریز درج کیا گیا</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>منتخب نجی کلید کی شکل معاونت یافتہ نہیں ہے، openssh ED25519 یا PEM قسم کی کلیدیں استعمال کریں</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>سرور سے کنیکٹ ہونے کا وقت ختم ہو گیا</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>سرور سے کنکشن ٹوٹ گیا</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>لاگ اِن کے وقت سرور پاس ورڈ کے علاوہ بھی کچھ مانگتا ہے (مثلاً ایک بار کا کوڈ)؛ اس کے بجائے کلید سے لاگ اِن کریں</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>SCP کی خرابی: عمومی ناکامی</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>اوپن پروٹوکول کی کنفیگریشن فائل موجود نہیں</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>اوپن پروٹوکول کے انتظامی سرور کی خرابی</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>اوپن پروٹوکول کی قابلِ عمل فائل موجود نہیں</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Halvorine کی معاون سروس کی خرابی</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>کنیکٹ نہیں ہو سکا: کوئی دوسرا محفوظ کنکشن فعال ہے</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>TAP نیٹ ورک اڈاپٹر سیٹ اپ نہیں ہو سکا</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>پتوں کے پول کی خرابی: کوئی پتہ دستیاب نہیں</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>OpenSSL ناکام ہو گیا</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>کنفیگریشن میں سرور سے کنیکٹ ہونے کے لیے کوئی کنٹینر اور اسناد موجود نہیں</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>کنفیگریشن فائل نہیں کھل سکی</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>کنکشن کا کوئی پروٹوکول انسٹال نہیں ہے۔
 پہلے پروٹوکول کا کنٹینر انسٹال کریں</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>بیک اپ فائلیں یہاں درآمد نہیں کی جا سکتیں۔ اس کے بجائے &quot;بیک اپ سے بحال کریں&quot; استعمال کریں۔</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>بیک اپ فائل خراب ہے یا اس کی شکل غلط ہے</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>سبسکرپشن کی یہ پرانی شکل اب معاونت یافتہ نہیں ہے</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>یہ پروٹوکول اب معاونت یافتہ نہیں ہے۔ براہ کرم کوئی دوسرا پروٹوکول منتخب کریں یا سرور کی ترتیبات سے یہ کنٹینر ہٹا دیں۔</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>محفوظ کنکشن کی خرابی</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>API سے کنفیگریشن حاصل کرتے وقت خرابی</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>یہ کنفیگریشن پہلے ہی ایپلیکیشن میں شامل کی جا چکی ہے</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>سرور کے جواب میں خالی کنفیگریشن موصول ہوئی</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>API درخواست پر سرور کے جواب کا وقت ختم ہو گیا</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>SSL کی خرابی پیش آئی</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>TGW عوامی کلید موجود نہیں</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>جواب کا پے لوڈ ڈکرپٹ نہیں ہو سکا</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>دستیاب سروسز کی فہرست موجود نہیں</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>فی سبسکرپشن اجازت یافتہ کنفیگریشنز کی حد سے تجاوز ہو گیا ہے</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>منتقلی کی خرابی پیش آئی۔ براہ کرم ہماری تکنیکی سپورٹ سے رابطہ کریں</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>اس خصوصیت کو استعمال کرنے کے لیے براہ کرم ایپلیکیشن اپ ڈیٹ کریں</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Halvorine سبسکرپشن ختم ہو گئی ہے۔
 اپنی ای میل دیکھیں: تجدید کی ہدایات وہاں بھیجی گئی ہیں۔
 اگر ای میل نہیں ملی تو سپورٹ سے رابطہ کریں۔</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>خریداری پر کارروائی نہیں ہو سکی</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>کوئی فعال سبسکرپشن نہیں ملی</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>کوئی خریدی گئی سبسکرپشن نہیں ملی۔ براہ کرم پہلے سبسکرپشن خریدیں</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>یہ ای میل پتہ پہلے ہی ٹرائل فعال کرنے کے لیے استعمال ہو چکا ہے</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>CAPTCHA تصدیق درکار ہے</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA غلط تھا۔ براہ کرم دوبارہ کوشش کریں</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA تازہ کر دیا گیا۔ براہ کرم دوبارہ کوشش کریں</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>بہت زیادہ درخواستیں۔ براہ کرم بعد میں دوبارہ کوشش کریں</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>QFile کی خرابی: فائل نہیں کھل سکی</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>QFile کی خرابی: فائل پڑھتے وقت خرابی پیش آئی</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>QFile کی خرابی: فائل تک رسائی نہیں ہو سکی</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>QFile کی خرابی: ایک غیر واضح خرابی پیش آئی</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>QFile کی خرابی: ایک سنگین خرابی پیش آئی</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>QFile کی خرابی: عمل منسوخ کر دیا گیا</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>اندرونی خرابی</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>خرابی کا کوڈ: %1۔ </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>سرور کی خرابی: سرور پر OpenVPN سرٹیفکیٹ یا کلید کی فائلوں میں ایک سرٹیفکیٹ یا کلید کے علاوہ کچھ اور ہے</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>سرور کی خرابی: سرور پر easy-rsa OpenVPN کلائنٹ سرٹیفکیٹ پر دستخط نہیں کر سکا</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>کنفیگ درآمد کے لیے بہت بڑی ہے: زیادہ سے زیادہ 1 MB ہو سکتی ہے</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>یہ Xray کنفیگریشن استعمال نہیں کی جا سکتی: یہ کلائنٹ اس کے وہ حصے ہٹاتا ہے جن سے دوسرے حصوں کی ٹریفک گزرتی ہے، تو ٹریفک کنفیگریشن میں لکھے سے مختلف جگہ جاتی</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 ہٹائیں</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>فعال کنٹینر نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>%1 کو سرور سے ہٹائیں؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>جن صارفین کے ساتھ آپ نے کنکشن شیئر کیا ہے وہ اب اس سے کنیکٹ نہیں ہو سکیں گے۔</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>فعال کنکشن کے دوران سرور نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>سرور کو ایپلیکیشن سے ہٹائیں</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>کیا آپ سرور کو ایپلیکیشن سے ہٹانا چاہتے ہیں؟</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>تمام انسٹال شدہ سروسز اور پروٹوکولز سرور پر موجود رہیں گے۔</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>سرور</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>پرانی API v1 کنفیگریشنز اب معاونت یافتہ نہیں ہیں۔ جاری رکھنے کے لیے یہ سرور ہٹا دیں۔</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>اس پرانی کنفیگریشن کو حذف کرنے کے لیے ہٹانے کا عمل استعمال کریں۔</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>سرور کا نام محفوظ نہیں ہو سکا</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>فعال کنکشن کے دوران ترتیبات تبدیل نہیں کی جا سکتیں</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>ترتیبات محفوظ کریں؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>جن صارفین کے ساتھ آپ نے کنکشن شیئر کیا ہے وہ اب اس سے کنیکٹ نہیں ہو سکیں گے۔</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>صرف اس ڈیوائس کی ترتیبات تبدیل ہوں گی</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>تمام ترتیبات ڈیفالٹ قدروں پر ری سیٹ کر دی گئیں</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>بنیادی DNS خالی نہیں ہو سکتا</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>درست IPv4 پتہ درج کریں</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>سروس نے برآمد کے لیے کوئی لاگ نہیں لکھا</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>برآمد کے لیے کوئی لاگ نہیں ہے</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>SS URI بہت چھوٹا ہے</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>طریقے اور پاس ورڈ کے درمیان کولن کا فاصل نہیں ملا</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>پاس ورڈ اور ہوسٹ نام کے درمیان @ کا فاصل نہیں ملا</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>ہوسٹ نام اور پورٹ کے درمیان کولن کا فاصل نہیں ملا</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>غلط ssd لنک: ssd:// سے شروع ہونا چاہیے</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>غلط ssd لنک: base64 پارس ناکام</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>غلط ssd لنک: json پارس ناکام</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>غلط ssd لنک: json: فیلڈ %1 موجود ہونی چاہیے</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>غلط ssd لنک: json: فیلڈ %1 کی قسم &apos;string&apos; ہونی چاہیے</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>غلط ssd لنک: json: فیلڈ %1 درست پورٹ نمبر ہونی چاہیے</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>غلط ssd لنک: v2ray-core میں rc4-md5 انکرپشن کی معاونت نہیں</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>غلط ssd لنک: json: فیلڈ %1 ارے ہونی چاہیے</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>غلط ssd سرور چھوڑا جا رہا ہے: سرور ایک آبجیکٹ ہونا چاہیے</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>غلط ssd سرور چھوڑا جا رہا ہے: لازمی فیلڈ %1 موجود نہیں</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>غلط ssd سرور چھوڑا جا رہا ہے: فیلڈ %1 کی قسم &apos;string&apos; ہونی چاہیے</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>غلط ssd سرور چھوڑا جا رہا ہے: ہوسٹ خالی ہے</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>VLESS لنک vless:// سے شروع ہونا چاہیے</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>لنک پارس ناکام: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>ہوسٹ خالی ہے</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>uuid موجود نہیں</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 موجود نہیں ہے۔</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>VMess اسٹرنگ &apos;vmess://&apos; سے شروع ہونی چاہیے</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>VMess اسٹرنگ درست base64 اسٹرنگ ہونی چاہیے</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON خالی نہیں ہونا چاہیے</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>غلط پورٹ</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>vmess:// URL غلط ہے</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>غلط streamSettings پروٹوکول: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>ہوسٹ خالی ہے</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>پورٹ موجود نہیں</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>غلط پورٹ</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation> کی سبسکرپشن ختم ہو گئی ہے</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>تجدید کریں</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>سپورٹ</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>جاری رکھنے کے لیے تصویر میں دکھائے گئے ہندسے درج کریں</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 کامیابی سے انسٹال ہو گیا۔</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>API کنفیگریشن دوبارہ لوڈ ہو گئی</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>کنکشن کا ملک کامیابی سے %1 میں تبدیل کر دیا گیا</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>یہ ای میل پتہ پہلے ہی ٹرائل فعال کرنے کے لیے استعمال ہو چکا ہے۔ اگر آپ کو سروس پسند ہے تو آپ Premium میں اپ گریڈ کر سکتے ہیں</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>API کنفیگریشن ہٹا دی گئی</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>سرور &apos;%1&apos; ہٹا دیا گیا</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>وہاں اس نام کا ایک فولڈر موجود ہے</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>فولڈر موجود نہیں ہے</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>فولڈر میں لکھا نہیں جا سکتا</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>فائل میں لکھا نہیں جا سکتا</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>فائل لکھی نہیں جا سکی: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>ایسا کوئی فولڈر نہیں ہے</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>یہ فولڈر پڑھا نہیں جا سکتا</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>دکھائیں</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>کنیکٹ کریں</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>ڈسکنیکٹ کریں</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>ویب سائٹ دیکھیں</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>باہر نکلیں</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>متن دکھائیں</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>متن چھپائیں</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>تبدیلیوں کی فہرست لوڈ نہیں ہو سکی</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>نیا ورژن جاری ہوا: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>نیا ورژن جاری ہوا: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>اپ ڈیٹس کی آخری جانچ ناکام رہی: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>نامعلوم</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>ڈسکنیکٹڈ</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>تیاری ہو رہی ہے</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>کنیکٹ ہو رہا ہے...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>کنیکٹڈ</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>ڈسکنیکٹ ہو رہا ہے...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>دوبارہ کنیکٹ ہو رہا ہے...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خرابی</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>پورٹ 1 سے 65535 کے درمیان ہونی چاہیے</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: درست IP پتہ یا ڈومین نام درج کریں</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Host: درست IP پتہ یا ڈومین نام درج کریں</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>پاتھ &quot;/&quot; سے شروع ہونا چاہیے</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>فائل بہت بڑی ہے</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>فائل پڑھی نہیں جا سکی</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>غلط JSON شکل</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>ترتیبات محفوظ نہیں ہو سکیں</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>ترتیبات حذف نہیں ہو سکیں</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>سبسکرپشن کی یہ شکل اب معاونت یافتہ نہیں ہے</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>سبسکرپشن کی یہ پرانی قسم ایپلیکیشن کے اس ورژن میں کنیکٹ ہونے کے لیے مزید استعمال نہیں ہو سکتی۔
جاری رکھنے کے لیے سرور کو ایپ سے ہٹا دیں۔</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>جاری رکھیں</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>منسوخ کریں</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>فعال کنکشن کے دوران سرور نہیں ہٹایا جا سکتا</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>لنک نہیں کھل سکا: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>فولڈر نہیں کھولا جا سکا: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>فائل محفوظ نہیں ہو سکی: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>فائل محفوظ ہو گئی: %1</translation>
    </message>
</context>
</TS>
