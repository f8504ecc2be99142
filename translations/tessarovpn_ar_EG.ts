<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>لا يبدو أن العنوان عنوان IP صالح</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>خادم DNS موجود بالفعل: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>تمت إضافة خادم DNS جديد: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>تمت إزالة خادم DNS: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>حجم الملف أكبر من 1 ميبيبايت: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>تعذّر فتح الملف: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>تعذّر تحليل بيانات JSON من الملف: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>بيانات JSON في الملف ليست مصفوفة: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>تعذّر حفظ قائمة خوادم DNS</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>اكتمل الاستيراد</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 من %2</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;غير متاح في منطقتك. إذا كان الاتصال الآمن مفعّلًا، فأوقفه، ثم عُد إلى الشاشة السابقة وحاول مرة أخرى.&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>تمت إضافة التطبيق من قبل</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>تمت إضافة التطبيق: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>تمت إضافة التطبيقات المحددة</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>تمت إزالة التطبيق: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>لم يتم تحديد أي تطبيق</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>لا يمكن استعادة الإعدادات من النسخة الاحتياطية أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>فتح ملف النسخة الاحتياطية</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>ملفات النسخ الاحتياطي (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>أدخل الأرقام الظاهرة في الصورة للمتابعة</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>صورة جديدة</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>الأرقام من الصورة</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطي</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>تاريخ الإنشاء: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>آخر مصافحة: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>البيانات المستلمة: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>البيانات المرسلة: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>عناوين IP المسموح بها: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>لا يمكن أن يكون اسم العميل فارغًا</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>اسم العميل</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>إعادة تسمية</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>إبطال</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>جارٍ التحضير...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>جارٍ قطع الاتصال...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>جارٍ إعادة الاتصال...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>إظهار</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>إلى المجلد الأعلى</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>المجلد</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>لا توجد ملفات من هذا النوع في هذا المجلد</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>اسم الملف</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>يوجد ملف بهذا الاسم بالفعل: الحفظ سيستبدله</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>يوجد ملف بهذا الاسم بالفعل. الحفظ سيستبدل محتواه.</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>استبدال «%1»؟</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>استبدال</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>أُزيل من التكوين المستورد، لأنه كان سيفتح منافذ أو ملفات أو مقابس محلية على هذا الحاسوب:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>يحتوي هذا التكوين على إعدادات OpenVPN. قد تحتوي مثل هذه التكوينات على نصوص برمجية ضارة، لذا لا تُضِفه إلا إذا كنت تثق تمامًا بمزوّده. </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>عُثر في التكوين المستورد على أسطر قد تكون خطيرة:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>الأسطر التي لا يُعرف أنها غير ضارة في إعدادات العميل تُستبعد عند الاتصال:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>أُزيل من التكوين المستورد، لأنه كان سيصل إلى خدمات على هذا الحاسوب:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>أُزيل من التكوين المستورد، لأنه كان سيشغّل برامج أو يغيّر بيئة النواة:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>أُزيل من التكوين المستورد، لأنه كان سينزّل ملفات إلى هذا الحاسوب:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>أُزيل من التكوين المستورد، لأنه كان سيغيّر إعدادات الشبكة على هذا الحاسوب:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>أُزيل من التكوين المستورد، لأن هذا العميل لا يعرفه أو لأنه يكرر عضوًا آخر:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>لا يمكن إضافة هذا التكوين: يزيل هذا العميل أجزاءً منه تمر عبرها حركة أجزاء أخرى، فتذهب الحركة إلى غير ما يقوله التكوين:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>تمت الإضافة إلى التطبيق: %1.</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>تعذرت الإضافة: %1. %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>تجري عملية أخرى على الخادم &apos;%1&apos;. انتظر حتى تنتهي.</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>يجري التحقق من الاتصال بالخادم. انتظر حتى ينتهي.</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>تم تثبيت %1 بنجاح. </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 مثبّت على الخادم بالفعل. </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
تمت إضافة الحاويات التي كانت مثبّتة على الخادم من قبل</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
عُثر على حاويات مثبّتة من قبل على الخادم. تمت إضافة جميع الحاويات المثبّتة إلى التطبيق</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>تمت إضافة الخادم بنجاح</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>تم تحديث الإعدادات بنجاح</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>تمت إزالة الخادم &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>اقطع الاتصال بالخادم &apos;%1&apos; قبل إعادة تشغيله.</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>تمت إعادة تشغيل الخادم &apos;%1&apos;</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>تمت إزالة جميع الحاويات من الخادم &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>تمت إزالة %1 من الخادم &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>تم مسح الملف الشخصي المخزّن لـ %1</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>تم قطع اتصال محرك SFTP في %1</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>تعذّر تحليل بيانات JSON: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>بيانات JSON ليست مصفوفة</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>أدخل عنوان IP أو اسم نطاق صالحًا</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>تمت إضافة موقع جديد: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>تمت إزالة الموقع: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>تم مسح قائمة المواقع!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>حجم الملف أكبر من 1 ميبيبايت: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>تعذّر فتح الملف: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>اكتمل الاستيراد</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>ملفات السجلات (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>غير منشور</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>يعمل</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>متوقف</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>جارٍ التحقق...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>المنفذ قابل للوصول</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>المنفذ غير قابل للوصول</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>يمكن الوصول إلى Telegram من الخادم</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>لا يمكن الوصول إلى Telegram من الخادم</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>العملاء المتصلون: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>آخر تحديث للتكوين: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>لا يوجد اتصال بالإنترنت: الإعدادات مقفلة حتى يعود الاتصال.</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>يجب أن يكون المنفذ بين 1 و65535</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>أدخل اسم مضيف عامًا أو عنوان IP صالحًا</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>أدخل اسم نطاق صالحًا لـ Fake TLS</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>يجب أن يتكوّن الوسم من %1 رقمًا ست عشريًا</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>أدخل عنوان IPv4 صالحًا</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>الوكيل مفعّل</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>جارٍ التحديث</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>المضيف العام</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>وضع النقل</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>قياسي</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>نطاق Fake TLS</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>العمليات العاملة</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>عدد العمليات العاملة (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>لخادم خلف NAT: عنوانه الداخلي والخارجي</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>عنوان IP الداخلي</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>عنوان IP الخارجي</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>وسم الإعلان</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>إظهار العملاء المجهولين كموقع التمويه</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>استخدام الوكلاء الوسيطة لـ Telegram</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>محاكاة TLS</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>الأسرار</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>السر</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>إنشاء سر جديد</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>سر إضافي %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>إضافة سر</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>المشاركة</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>نسخ الرابط</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>التشخيص</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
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
        <translation>تم إنشاء الاتصال الآمن</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>تم قطع الاتصال الآمن</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>جارٍ إزالة الخدمات من %1</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>لا يستغرق ذلك عادةً أكثر من 5 دقائق</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>قائمة المطوّر</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>نقطة نهاية البوابة</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>إعادة تعيين</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>تم حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>بيئة البوابة التجريبية</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>لا يمكن تغيير الخادم أثناء وجود اتصال نشط</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>لا يمكن قطع الاتصال أثناء تحضير التكوين</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>تم تفعيل السجلات</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>تم تفعيل البوابة التجريبية</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>تم تفعيل تقسيم النفق</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>تم إيقاف تقسيم النفق</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>إعدادات الخادم</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>انتهى الاشتراك. يُرجى التجديد</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>الاشتراك على وشك الانتهاء</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>لا يمكن تغيير البروتوكول أثناء وجود اتصال نشط</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>لا يمكن تغيير البروتوكول أثناء محاولة إنشاء اتصال</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>لا يمكن تغيير البروتوكول أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>البروتوكول</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>إعدادات OpenVPN</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>الشبكة الفرعية لعناوين VPN</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>بروتوكول الشبكة</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>التفاوض التلقائي على التشفير</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>التجزئة</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>خوارزمية التشفير</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>مصادقة TLS</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>حظر طلبات DNS خارج VPN</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>أوامر إضافية لتكوين العميل</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>أوامر إضافية لتكوين الخادم</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>إظهار خيارات الاتصال</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>إعدادات TessaroWG</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - حزمة عشوائية خاصة 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - حزمة عشوائية خاصة 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - حزمة عشوائية خاصة 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - حزمة عشوائية خاصة 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - حزمة عشوائية خاصة 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>إعدادات TessaroWG</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>يجب أن تكون قيم الحقول H1-H4 فريدة</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>يجب ألّا تؤدي قيم الحقول S1-S4 إلى حزمتين بالحجم نفسه</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>املأ كل حقل بقيمة صالحة</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>الشبكة الفرعية لعناوين VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - عدد الحزم العشوائية</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - الحد الأدنى لحجم الحزمة العشوائية</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - الحد الأقصى لحجم الحزمة العشوائية</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - حجم الحشو في حزمة البدء</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - حجم الحشو في حزمة الرد</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - حجم الحشو في حزمة رد ملف تعريف الارتباط</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - حجم الحشو في حزمة النقل</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - الترويسة السحرية لحزمة البدء</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - الترويسة السحرية لحزمة الرد</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - الترويسة السحرية لحزمة الحِمل المنخفض</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - الترويسة السحرية لحزمة النقل</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - حزمة عشوائية خاصة 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - حزمة عشوائية خاصة 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - حزمة عشوائية خاصة 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - حزمة عشوائية خاصة 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - حزمة عشوائية خاصة 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>إعدادات WireGuard</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>إعدادات WireGuard</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>الشبكة الفرعية لعناوين VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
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
        <translation>بلا</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>الأمان</translation>
    </message>
    <message>
        <source>None</source>
        <translation>بلا</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>البصمة</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>اسم الخادم (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>إعدادات XRay</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>لديك صلاحية قراءة فقط على هذا الخادم. لا يمكن تعديل إعدادات XRay.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>النقل</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>الأمان</translation>
    </message>
    <message>
        <source>None</source>
        <translation>بلا</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>الإعدادات المحفوظة</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>احتفظ بهذه الإعدادات على هذا الجهاز وطبّقها مرة أخرى لاحقًا</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>إعادة تعيين الإعدادات</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>تمت إعادة الإعدادات إلى القيم الافتراضية. اضغط «حفظ» لتطبيقها على الخادم.</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>ملفات JSON (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>تم استيراد التكوين بنجاح</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>تعذّر استيراد التكوين</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>نسخ من الإعدادات محفوظة على هذا الجهاز. طبّق إحداها، ثم احفظ الإعدادات لوضعها على الخادم.</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>الإعدادات المحفوظة</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>حفظ الإعدادات الحالية</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>تم حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>استيراد من ملف</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>لا توجد إعدادات محفوظة بعد</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>تم تطبيق الإعدادات. اضغط «حفظ» في صفحة إعدادات XRay لتطبيقها على الخادم.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>النقل</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>المضيف</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>المسار</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>قالب الترويسات</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>طريقة HTTP للرفع</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>تعطيل ترويسة gRPC</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>تعطيل ترويسة SSE</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>موضع الجلسة</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>مفتاح الجلسة</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>موضع التسلسل</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>مفتاح التسلسل</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>موضع بيانات الرفع</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>مفتاح بيانات الرفع</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>حجم كتلة الرفع</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes، الحد الأدنى</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes، الحد الأقصى</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs، الحد الأدنى</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs، الحد الأقصى</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs، الحد الأدنى</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs، الحد الأقصى</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>تعدد الإرسال (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>الحشو (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>التمويه مفعّل</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>التمويه معطّل</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>النطاق 10–100، الافتراضي %1 مللي ثانية</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>سعة الرفع</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0، الافتراضي %1 ميغابايت/ث</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>سعة التنزيل</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>حجم مخزن القراءة</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1، الافتراضي %1 ميغابايت</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>حجم مخزن الكتابة</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>التحكم في الازدحام</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>بايتات الحشو</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>الحد الأدنى لبايتات الحشو</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>الحد الأقصى لبايتات الحشو</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>الحشو (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>تمويه الحشو</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>المفتاح</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>الترويسة</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>الموضع</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>الطريقة</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>بايتات الحشو</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>تعدد الإرسال (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>تعدد الإرسال</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency، الحد الأدنى</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency، الحد الأقصى</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections، الحد الأدنى</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections، الحد الأقصى</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes، الحد الأدنى</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes، الحد الأقصى</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes، الحد الأدنى</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes، الحد الأقصى</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs، الحد الأدنى</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs، الحد الأقصى</translation>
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
        <translation>لا يمكن إزالة حاوية نشطة</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>خدمة DNS</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>لا تجيب خدمة DNS إلا عبر نفق VPN: تُستخدم أثناء الاتصال بهذا الخادم ولا يمكن الوصول إليها من الخارج.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>إزالة خدمة DNS من الخادم؟</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>ستُزال الخدمة من الخادم مع بياناتها.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>إعدادات MTProxy</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>إعدادات SFTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>المضيف</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>لتركيب مجلد الخادم كمحرك أقراص على هذا الكمبيوتر، اضغط «تركيب المجلد»: يُركَّب عبر SFTP بالقيم المذكورة أعلاه. ويمكن أيضًا لمدير ملفات يدعم SFTP (مثل مدير الملفات في سطح المكتب لديك أو عميل SFTP) فتحه باستخدام المضيف والمنفذ واسم المستخدم وكلمة المرور المعروضة هنا.</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>تركيب المجلد</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>إعدادات وكيل SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>المضيف</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>تغيير إعدادات الاتصال</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>يجب أن يكون المنفذ بين 1 و65535</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>لا يمكن أن يكون اسم المستخدم فارغًا</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>لا يمكن أن تكون كلمة المرور فارغة</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>إعدادات Telemt</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>إعدادات موقع Tor</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>عنوان الموقع</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>استخدم متصفح Tor Browser لفتح هذا العنوان. ملفات الموقع موجودة على خادمك، ولا يتغيّر العنوان إلا عند تثبيت الخدمة من جديد.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>الخوادم</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>التطبيق</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>الأخبار والإشعارات</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>النسخ الاحتياطي</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>حول Quenvar</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>وحدة تحكم المطوّر</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>إغلاق التطبيق</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>يُعِدّ Quenvar شبكة VPN ويشغّلها على خادمك الخاص، أو يوصلك بخدمة VPN.</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>حول Quenvar</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>تعليمات وأخبار وإجابات عن الأسئلة الشائعة</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>الموقع الإلكتروني</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>كيفية إعداد التطبيق واستخدامه</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>التوثيق</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>إصدار البرنامج: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>تم تفعيل وضع المطوّر</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>التحقق من وجود تحديثات</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>لا يمكن تغيير موقع الخادم أثناء محاولة إنشاء اتصال</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>لا يمكن تغيير موقع الخادم أثناء وجود اتصال نشط</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>موقع الاتصال</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>إعدادات الاشتراك</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>انتهى الاشتراك. يُرجى التجديد</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>تم فصل الجهاز</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>إدارة الأجهزة المتصلة</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>الأجهزة النشطة</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>وسم الدعم: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>آخر تحديث: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (الجهاز الحالي)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>فصل الجهاز %1؟</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>سيُفصل الجهاز عن اشتراكك.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>كيفية الاتصال على جهاز آخر</translation>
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
        <translation>أجهزة التوجيه</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>حفظ التكوين</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>ملفات التكوين (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>إبطال ملف التكوين لـ %1؟</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>سيتوقف الملف عن العمل. أنشئ ملف تكوين جديدًا للاتصال مرة أخرى.</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>تم إبطال التكوين</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>ملفات تكوين للاتصال عبر تطبيقات VPN أخرى</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>ملفات التكوين</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>حفظ ملف التكوين</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>إنشاء ملف تكوين جديد</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>إبطال</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>تم فصل الجهاز</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>حالة الاشتراك</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>صالح حتى</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>الاتصالات النشطة</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>تجديد الاشتراك</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>مفتاح الاشتراك</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>ملفات التكوين</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>الأجهزة النشطة</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>الدعم</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>كيفية الاتصال على جهاز آخر</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>إعادة تحميل تكوين API</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>إعادة تحميل تكوين API؟</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>سيُجلب تكوين الاتصال من البوابة مرة أخرى.</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>لا يمكن إعادة تحميل تكوين API أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>فصل هذا الجهاز</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>هل تريد فعلًا فصل هذا الجهاز؟</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>سيؤدي هذا إلى فصل الجهاز عن اشتراكك. يمكنك إعادة ربطه في أي وقت بالضغط على «إعادة تحميل تكوين API».</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>لا يمكن فصل الجهاز أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>إزالة من التطبيق</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>إزالة %1 من التطبيق؟</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>يبقى الاشتراك نشطًا، ويمكن إضافة الخادم مرة أخرى لاحقًا.</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>لا يمكن حذف الخادم أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>مفتاح الاشتراك</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>نسخ المفتاح</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>حفظ المفتاح كملف</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>ملفات التكوين (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>إظهار نص المفتاح</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>متخصصو الدعم الفني لدينا مستعدون لمساعدتك في أي وقت</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>الدعم</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>البريد الإلكتروني للفواتير والطلبات</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>الموقع الإلكتروني</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>وسم الدعم</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>فتح ملف تنفيذي</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>الملفات التنفيذية (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>لا يمكن تغيير إعدادات تقسيم النفق أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>تقسيم النفق حسب التطبيقات</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>تقسيم النفق</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>التطبيقات المدرجة فقط تمر عبر VPN</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>التطبيقات المدرجة تتجاوز VPN</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>إضافة تطبيق</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>الاختيار من التطبيقات المثبّتة</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>التطبيقات المثبّتة</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>إضافة المحدد</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>لا يمكن إعادة تعيين الإعدادات أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>التطبيق</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>يمكن التقاط نافذة التطبيق في لقطات الشاشة وتسجيلات الشاشة</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>السماح بلقطات شاشة التطبيق</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>تمييز علامة تبويب الإعدادات عند وجود أخبار غير مقروءة</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>تفعيل الإشعارات</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>تشغيل التطبيق في كل مرة يبدأ فيها الجهاز</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>التشغيل التلقائي</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>الاتصال بـ VPN عند تشغيل التطبيق</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>الاتصال التلقائي</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>تشغيل التطبيق مصغّرًا</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>البدء مصغّرًا</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>مفعّل</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>معطّل</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>السجلات</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>إعادة تعيين الإعدادات وحذف جميع البيانات من التطبيق</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>ستُعاد جميع الإعدادات إلى القيم الافتراضية. ستبقى جميع الخدمات المثبّتة على الخادم.</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>إعادة تعيين الإعدادات وحذف جميع البيانات من التطبيق؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>حفظ ملف النسخة الاحتياطية</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>ملفات النسخ الاحتياطي (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>تحتوي النسخة الاحتياطية على خوادمك ومفاتيحها وإعدادات التطبيق. احفظ الملف في مكان آمن.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>النسخ الاحتياطي</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>انسخ تكوينك احتياطيًا</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>يمكنك حفظ إعداداتك في ملف نسخة احتياطية لاستعادتها عند تثبيت التطبيق في المرة القادمة.</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>إنشاء نسخة احتياطية</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>الاستعادة من نسخة احتياطية</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>عند تثبيت خدمة DNS على الخادم، يحلّ الاتصال الأسماء عبرها</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>استخدام DNS الخاص بالخادم</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>يُستخدم عندما يكون DNS الخادم معطّلًا أو غير مثبّت</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>خوادم DNS</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>اختر المواقع التي تمر عبر VPN أو تتجاوزه</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>تقسيم النفق حسب المواقع</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>اختر التطبيقات التي تمر عبر VPN أو تتجاوزه</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>تقسيم النفق حسب التطبيقات</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>يحظر الإنترنت عند انقطاع اتصال VPN</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>مفتاح قطع الاتصال</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>تم حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>الخادم الافتراضي لا يدعم DNS مخصصًا</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>إذا كان DNS الخادم معطّلًا أو غير مثبّت، يستخدم الاتصال خوادم DNS هذه</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>خوادم DNS</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>DNS الأساسي</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>DNS الثانوي</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>استعادة الافتراضي</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>تمت إعادة تعيين الإعدادات</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>لا يمكن تغيير إعدادات مفتاح قطع الاتصال أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>يحظر كل حركة الإنترنت عند انقطاع اتصال VPN، حتى لا يغادر الجهاز أي شيء دون حماية</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>مفتاح قطع الاتصال</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>تفعيل مفتاح قطع الاتصال</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>يبقى الوصول إلى الإنترنت محظورًا حتى عند إيقاف VPN عمدًا</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>الوضع الصارم</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>ستبقى خوادم DNS المدرجة هنا متاحة عندما يكون مفتاح قطع الاتصال نشطًا</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>استثناءات DNS</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>فتح ملف العناوين</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>ملفات العناوين (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>حفظ العناوين</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>ستبقى خوادم DNS المدرجة هنا متاحة عندما يكون مفتاح قطع الاتصال نشطًا</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>استثناءات DNS</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>عنوان IPv4</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>استيراد / تصدير العناوين</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>حفظ قائمة العناوين</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>استيراد</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>يمكن لعناوين الملف أن تحل محل القائمة أو أن تُضاف إليها.</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>استيراد العناوين</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>إضافة العناوين المستوردة إلى الموجودة</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>استبدال قائمة العناوين</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>تساعد السجلات في العثور على سبب المشكلة. تُوقف تلقائيًا بعد 14 يومًا وتُحذف ملفاتها.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>السجلات</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>تفعيل السجلات</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>سجلات العميل</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>فتح مجلد السجلات</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>تصدير السجلات</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>سجلات الخدمة</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>مسح السجلات</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>ستُحذف ملفات سجلات التطبيق والخدمة.</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>مسح السجلات؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>تم مسح السجلات</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطي</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>لا توجد أخبار بعد</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>الأخبار والإشعارات</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>تمت إضافة جميع الحاويات المثبّتة إلى التطبيق</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>لم يُعثر على حاويات مثبّتة جديدة</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>أضف إلى التطبيق الخدمات المثبّتة على الخادم بالفعل</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>البحث في الخادم عن خدمات مثبّتة سابقًا</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>إعادة تشغيل الخادم</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>لا يمكن إعادة تشغيل الخادم أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>هل تريد إعادة تشغيل الخادم؟</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>قد تستغرق إعادة التشغيل نحو 30 ثانية. هل تريد فعلًا المتابعة؟</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>لا يمكن حذف الخادم أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>تنظيف الخادم من برنامج Quenvar</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>هل تريد تنظيف الخادم من برنامج Quenvar؟</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>لن يتمكّن أي مستخدم شاركت معه اتصالًا من الاتصال به بعد الآن.</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>إعادة تعيين تكوين API</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>لا يمكن إعادة تعيين تكوين API أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>هل تريد إعادة تعيين تكوين API؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>إعادة تسمية</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>البروتوكولات</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>الخدمات</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>الإدارة</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>لا يمكن أن يكون اسم الخادم فارغًا</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>اسم الخادم</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>لم يعد هذا البروتوكول مدعومًا.</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>إعدادات الخادم</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>إعدادات هذا الجهاز</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>إظهار خيارات الاتصال</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>مسح ملف تعريف %1</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>لا يمكن مسح ملف تعريف %1 أثناء وجود اتصال نشط</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>مسح ملف تعريف %1؟</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>سيُحذف تكوين الاتصال لهذا الجهاز فقط</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>غير مثبّت</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>لم يعد هذا البروتوكول مدعومًا.</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>غير مثبّت</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>الخوادم</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>فتح ملف المواقع</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>ملفات المواقع (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>حفظ المواقع</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>لا يمكن تغيير إعدادات تقسيم النفق أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>الخادم الافتراضي لا يدعم ميزة تقسيم النفق</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>تقسيم النفق حسب المواقع</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>تقسيم النفق</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>المواقع المدرجة فقط تمر عبر VPN</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>المواقع المدرجة تتجاوز VPN</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>موقع أو IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>استيراد</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>حفظ قائمة المواقع</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>مسح قائمة المواقع</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>يمكن لمواقع الملف أن تحل محل القائمة أو أن تُضاف إليها.</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>استيراد المواقع</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>إضافة المواقع المستوردة إلى الموجودة</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>استبدال قائمة المواقع</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>مسح قائمة المواقع؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>هل تريد إزالة %1 من قائمة المواقع؟</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>الميزات المجانية</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>موصى به</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>اشترك — %1 مقابل %2</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN من Tessaro</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>لا تتوفر خدمات حاليًا. حاول مرة أخرى لاحقًا.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>أدخل عنوان بريد إلكتروني صالحًا</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>تُرسل تفاصيل الفترة التجريبية إلى هذا العنوان.</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>فتح ملف التكوين</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>ملفات التكوين (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>لصق المفتاح</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>لصق</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>خيارات اتصال أخرى</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>مفتاح الاتصال</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>ملف بإعدادات الاتصال</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>رمز QR</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>ثبّت الخدمات على خادمك الخاص عبر SSH</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>VPN مستضاف ذاتيًا</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>الاستعادة من نسخة احتياطية</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>تفعيل السجلات</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>تصدير سجلات العميل</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>وسم الدعم</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>ادفع مقابل اشتراك VPN عبر Kestrune واحصل على مفتاح اتصال لتلصقه هنا.</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>يفتح موقع Kestrune الإلكتروني</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>اتصالات جاهزة من Tessaro</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN من Tessaro</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>لا يمكن أن يكون عنوان IP فارغًا</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>أدخل العنوان بالتنسيق 255.255.255.255:88</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>لا يمكن أن يكون اسم الدخول فارغًا</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>لا يمكن أن تكون كلمة المرور أو المفتاح الخاص فارغين</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>إعداد خادمك</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>عنوان IP للخادم [:المنفذ]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>اسم مستخدم SSH</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>كلمة المرور أو مفتاح SSH الخاص</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>يُلصق المفتاح الخاص كاملًا، من سطر BEGIN إلى سطر END؛ والمفتاح المحمي بعبارة مرور يطلبها عند التحقق من الاتصال.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>اختر نوع التثبيت</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>اختر بروتوكول VPN</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>تخطي الإعداد</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>تمت إضافة الخادم إلى التطبيق من قبل</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>جارٍ التثبيت</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>الخادم مشغول ببرنامج آخر يثبّت حزمًا. ينتظر التثبيت حتى ينتهي؛ ويمكنك إلغاؤه.</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>لا يستغرق ذلك عادةً أكثر من 5 دقائق</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>إلغاء التثبيت</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>يجب أن يكون المنفذ بين 1 و65535</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>جارٍ تثبيت %1</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>بروتوكول الشبكة</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>المنافذ</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>تثبيت</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>لم يعد هذا البروتوكول مدعومًا.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>اختر البروتوكول الذي سيُثبّت على الخادم</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>بروتوكول VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>رمز QR</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>لا تتوفر كاميرا على هذا الجهاز. الصق مفتاح الاتصال أو افتح ملف إعدادات الاتصال بدلًا من ذلك.</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>خيارات اتصال أخرى</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>لنبدأ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>سطر يبدأ بـ vpn://...</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>مفتاح الاتصال</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>المفتاح</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>اتصال جديد</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>لا تستخدم رموز الاتصال إلا من مصادر تثق بها. قد تكون الرموز المأخوذة من مصادر عامة مُعدّة لاعتراض بياناتك.</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>تحويل إلى اتصال TessaroWG</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>طي المحتوى</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>إظهار المحتوى</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>حفظ تكوين Quenvar</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>حفظ تكوين OpenVPN</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>حفظ تكوين WireGuard</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>حفظ تكوين TessaroWG</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>حفظ تكوين XRay</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>اتصال بـ </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>ملف بإعدادات الاتصال بـ </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>تم إبطال التكوين</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>المستخدمون</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>لا يمكن أن يكون اسم المستخدم فارغًا</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>عميل جديد</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>الخادم</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>البروتوكول</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>تنسيق الاتصال</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>مفتاح اتصال Quenvar</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>تنسيق OpenVPN الأصلي</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>تنسيق WireGuard الأصلي</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>تنسيق TessaroWG الأصلي</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>تنسيق XRay الأصلي</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>استخدمه لأجهزتك الخاصة، أو شاركه مع من تثق بهم لإدارة الخادم.</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>مشاركة الوصول الكامل إلى الخادم وVPN</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>تاريخ الإنشاء: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>إبطال تكوين المستخدم - %1؟</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>لن يتمكّن المستخدم من الاتصال بخادمك بعد الآن.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>لا يوجد خادم يمكن مشاركته. أضف خادمًا خاصًا بك لمشاركة الاتصالات به.</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>لا يوجد على هذا الخادم بروتوكول يمكن مشاركته. ثبّت بروتوكول VPN على الخادم لمشاركة الاتصالات به.</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>ملفات التكوين (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>نسخ سلسلة التكوين</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>حفظ في ملف</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>إظهار إعدادات الاتصال</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>لقراءة رمز QR في تطبيق Quenvar، افتح علامة التبويب «+» واختر «رمز QR»</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>وصول كامل من Quenvar إلى </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>ملف بإعدادات الوصول الكامل إلى </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>حفظ تكوين Quenvar</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>وصول كامل إلى الخادم وVPN</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>ننصحك باستخدام الوصول الكامل إلى الخادم لأجهزتك الإضافية فقط.
إذا شاركت الوصول الكامل مع أشخاص آخرين، فسيتمكّنون من إزالة البروتوكولات والخدمات وإضافتها على الخادم، مما سيجعل VPN يعمل بشكل غير صحيح لجميع المستخدمين.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>الخادم</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>تم إيقاف السجلات بعد 14 يومًا، وحُذفت ملفات السجلات</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>تمت استعادة الإعدادات من ملف النسخة الاحتياطية</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>السجلات مفعّلة. لاحظ أنها ستُوقف تلقائيًا بعد 14 يومًا، وستُحذف جميع ملفات السجلات.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>إضافة اتصال</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>عبارة مرور المفتاح الخاص</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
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
        <translation>Halvorine بروتوكول سريع وحديث وآمن. يوفّر سرعة عالية وعملًا مستقرًا حتى في ظروف الشبكة الصعبة.</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>موقع في شبكة Tor</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>خادم DNS</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>خدمة مشاركة الملفات عبر SFTP</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>خادم وكيل SOCKS5</translation>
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
        <translation>Halvorine بروتوكول سريع وحديث وآمن. يعمل باستقرار حتى في ظروف الشبكة الصعبة.</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>لم يعد هذا البروتوكول مدعومًا.</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>بروتوكول شائع بإعدادات مرنة. يُستخدم SSL/TLS لتبادل المفاتيح.</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine بروتوكول شائع بسرعة عالية واستهلاك منخفض للطاقة.</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>يموّه XRay مع REALITY الحركة المحمية كحركة ويب عادية ويحمي من الفحص النشط. وهو شديد المقاومة للاكتشاف ويوفّر سرعة عالية.</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec - بروتوكول حديث ومستقر، أسرع قليلًا من غيره، ويستعيد الاتصال بعد فقدان الإشارة. مدعوم أصليًا في أحدث إصدارات Android وiOS.</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>انشر موقع WordPress في شبكة Tor بنقرتين.</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>استبدل خادم DNS الحالي بخادمك الخاص. سيزيد ذلك من مستوى خصوصيتك.</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>أنشئ خزينة ملفات على خادمك لتخزين الملفات ونقلها بأمان.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>خادم وكيل Telegram MTProto</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>وكيل Telegram MTProto (Telemt، Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>بروتوكول مجرَّب عبر الزمن، خضع لتدقيقات أمنية كثيرة ويتمتع بإعدادات مرنة جدًا. تُتبادل المفاتيح عبر SSL/TLS. لحركته بصمة مميزة، لذا تستطيع أنظمة الفحص العميق للحزم اكتشافها وحظرها.

الميزات:
* متاح على جميع منصات Halvorine
* استهلاك عادي للبطارية على الأجهزة المحمولة
* تخصيص مرن لمختلف الأجهزة وأنظمة التشغيل
* يعمل عبر بروتوكولَي TCP وUDP</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>بروتوكول حديث وخفيف بقاعدة شيفرة صغيرة وإنشاء اتصال سريع وإنتاجية عالية. لمصافحته شكل ثابت يسهل التعرّف عليه، لذا تستطيع أنظمة الفحص العميق للحزم اكتشافها وحظرها.

الميزات:
* متاح على جميع منصات Halvorine
* استهلاك منخفض للطاقة على الأجهزة المحمولة
* يتطلب حدًا أدنى من الإعداد
* يسهل اكتشافه بأنظمة DPI (عرضة للحظر)
* يعمل عبر بروتوكول UDP</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>بروتوكول مبني على تصميم WireGuard المجرَّب، يحافظ على سرعته وبساطته ويضيف تمويه الحركة: تتغيّر أحجام الحزم والترويسات والحزم العشوائية بحيث لا يبدو الاتصال كشبكة VPN لأنظمة الفحص العميق للحزم.

الميزات:
* متاح على جميع منصات Halvorine
* استهلاك منخفض للبطارية على الأجهزة المحمولة
* يتطلب حدًا أدنى من الإعدادات
* غير قابل للاكتشاف بأنظمة تحليل الحركة (DPI)
* يعمل عبر بروتوكول UDP</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>يجعل XRay مع REALITY الاتصال يبدو كحركة HTTPS عادية إلى موقع ويب معروف، ويجيب عن الفحوص النشطة كما يجيب ذلك الموقع، فلا تجد أنظمة الفحص العميق للحزم ما تحظره.

الميزات:
* مقاوم للفحص النشط ولاكتشاف DPI
* لا يتطلب إعدادًا خاصًا لتمويه الحركة
* فعّال جدًا في المناطق شديدة الرقابة
* استهلاك أدنى للبطارية على الأجهزة
* يعمل عبر بروتوكول TCP</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IKEv2 مع IPsec بروتوكول حديث ومستقر يعيد إنشاء الاتصال بسرعة بعد تغيّر الشبكة أو فقدان الإشارة، وتدعمه معظم أنظمة التشغيل أصليًا. يسهل التعرّف على حركته، لذا تستطيع أنظمة الفحص العميق للحزم اكتشافها وحظرها.

الميزات:
* متاح في Halvorine على Windows فقط
* استهلاك منخفض للبطارية على الأجهزة المحمولة
* يتطلب حدًا أدنى من الإعداد
* قابل للاكتشاف بأنظمة تحليل DPI (يسهل حظره)
* يعمل عبر بروتوكول UDP (المنفذان 500 و4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>خدمة DNS</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>بعد التثبيت، يُنشأ مخزن ملفات على خادمك. يمكنك الوصول إليه بأي عميل SFTP أو تركيبه كقرص على الكمبيوتر، وحفظ الملفات وتبادلها بأمان. راجع قسم الدعم للتفاصيل.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>خادم وكيل Telegram MTProto. يتيح لعملاء Telegram الاتصال عبر خادمك باستخدام بروتوكول MTProto. يدعم وضع FakeTLS لتجاوز الحظر القائم على DPI.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>وكيل Telegram MTProto يعمل بـ Telemt (Rust). يدعم وضعَي secure وTLS fronting مع تمويه اختياري للحركة.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>سيُثبَّت بروتوكول Halvorine. يوفّر سرعة عالية وعملًا مستقرًا حتى في ظروف الشبكة الصعبة.</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (الإصدار 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (الإصدار 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>خدمة SFTP</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>لا يوجد خطأ</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>خطأ غير معروف</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>الوظيفة غير مُنفَّذة</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>الخدمة الخلفية لا تعمل</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>البروتوكول المحدد غير مدعوم على النظام الحالي</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>فشل التحقق من الخادم</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>منفذ الخادم مستخدم بالفعل. تحقّق من وجود برنامج آخر</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>خطأ في الخادم: حاوية Docker مفقودة</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>خطأ في الخادم: فشل Docker</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>ألغى المستخدم التثبيت</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>المستخدم ليس عضوًا في مجموعة sudo</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>خطأ في الخادم: خطأ في مدير الحزم</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>حزمة sudo غير مثبّتة مسبقًا على الخادم</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>لا يمكن الوصول إلى المجلد الرئيسي لمستخدم الخادم</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>الإجراء غير مسموح به في sudoers</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>كلمة مرور المستخدم مطلوبة</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>خطأ Docker: لا يعمل runc على cgroups v2</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>خطأ في الخادم: نقطة تركيب cgroup غير موجودة</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>خطأ Docker: تم بلوغ حد معدل السحب</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>خطأ في الخادم: نواة Linux قديمة جدًا</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>خطأ في الخادم: تكوين خادم XRay غير صالح أو غير قابل للقراءة</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>خطأ في الخادم: لا يوجد عملاء VLESS في خادم XRay</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>خطأ في الخادم: تعذّرت قراءة مفاتيح XRay Reality من الخادم</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>خطأ في الخادم: بيئة تشغيل الحاويات الافتراضية المتاحة للتثبيت على هذا الخادم غير مدعومة.
 ثبّت Docker Engine على الخادم يدويًا وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>خطأ في بيئة تشغيل الحاويات: خدمة بيئة تشغيل الحاويات لا تعمل.
 تحقّق من الخدمة على الخادم، أو انتظر نحو دقيقة وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>تم رفض طلب SSH</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>تمت مقاطعة طلب SSH</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>خطأ داخلي في SSH</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>مفتاح خاص غير صالح أو عبارة مرور غير صحيحة</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>تنسيق المفتاح الخاص المحدد غير مدعوم، استخدم مفاتيح openssh من نوع ED25519 أو مفاتيح PEM</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>انتهت مهلة الاتصال بالخادم</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>انقطع الاتصال بالخادم</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>يطلب الخادم عند تسجيل الدخول أكثر من كلمة المرور (مثل رمز لمرة واحدة)؛ سجّل الدخول باستخدام مفتاح بدلاً من ذلك</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>خطأ SCP: فشل عام</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>ملف تكوين البروتوكول المفتوح مفقود</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>خطأ في خادم إدارة البروتوكول المفتوح</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>الملف التنفيذي للبروتوكول المفتوح مفقود</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>خطأ في الخدمة المساعدة لـ Halvorine</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>تعذّر الاتصال: يوجد اتصال آمن آخر نشط</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>تعذّر إعداد محوّل الشبكة TAP</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>خطأ في مجمع العناوين: لا توجد عناوين متاحة</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>فشل OpenSSL</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>لا يحتوي التكوين على أي حاويات أو بيانات اعتماد للاتصال بالخادم</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>تعذّر فتح ملف التكوين</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>لم تُثبَّت بروتوكولات اتصال.
 ثبّت حاوية بروتوكول أولًا</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>لا يمكن استيراد ملفات النسخ الاحتياطي هنا. استخدم «الاستعادة من نسخة احتياطية» بدلًا من ذلك.</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>ملف النسخة الاحتياطية تالف أو تنسيقه غير صالح</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>تنسيق الاشتراك القديم هذا لم يعد مدعومًا</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>لم يعد هذا البروتوكول مدعومًا. يُرجى اختيار بروتوكول آخر أو إزالة هذه الحاوية من إعدادات الخادم.</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>خطأ في الاتصال الآمن</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>خطأ أثناء جلب التكوين من API</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>تمت إضافة هذا التكوين إلى التطبيق من قبل</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>تم استلام تكوين فارغ في استجابة الخادم</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>انتهت مهلة استجابة الخادم لطلب API</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>حدث خطأ SSL</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>المفتاح العام لـ TGW مفقود</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>تعذّر فك تشفير حمولة الاستجابة</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>قائمة الخدمات المتاحة مفقودة</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>تم تجاوز حد التكوينات المسموح بها لكل اشتراك</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>حدث خطأ في الترحيل. يُرجى التواصل مع الدعم الفني</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>يُرجى تحديث التطبيق لاستخدام هذه الميزة</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>انتهى اشتراك Halvorine.
 تحقّق من بريدك: أُرسلت إليه تعليمات التجديد.
 إذا لم تجد الرسالة، فتواصل مع الدعم.</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>تعذّرت معالجة عملية الشراء</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>لم يُعثر على اشتراك نشط</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>لم يُعثر على اشتراكات مشتراة. يُرجى شراء اشتراك أولًا</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>سبق استخدام عنوان البريد الإلكتروني هذا لتفعيل فترة تجريبية</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>يلزم التحقق عبر CAPTCHA</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>رمز CAPTCHA غير صحيح. يُرجى المحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>تم تحديث CAPTCHA. يُرجى المحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>طلبات كثيرة جدًا. يُرجى المحاولة لاحقًا</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>خطأ QFile: تعذّر فتح الملف</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>خطأ QFile: حدث خطأ أثناء القراءة من الملف</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>خطأ QFile: تعذّر الوصول إلى الملف</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>خطأ QFile: حدث خطأ غير محدد</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>خطأ QFile: حدث خطأ فادح</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>خطأ QFile: تم إلغاء العملية</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>خطأ داخلي</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>رمز الخطأ: %1. </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>خطأ في الخادم: ملفات شهادات أو مفاتيح OpenVPN على الخادم تحتوي على شيء غير شهادة واحدة أو مفتاح واحد</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>خطأ في الخادم: لم يتمكن easy-rsa على الخادم من توقيع شهادة عميل OpenVPN</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>الإعداد أكبر من أن يُستورد: الحد الأقصى 1 ميغابايت</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>لا يمكن استخدام تكوين Xray هذا: يزيل هذا العميل أجزاءً منه تمر عبرها حركة أجزاء أخرى، فتذهب الحركة إلى غير ما يقوله التكوين</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>إزالة %1</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>لا يمكن إزالة حاوية نشطة</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>إزالة %1 من الخادم؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>لن يتمكّن أي مستخدم شاركت معه اتصالًا من الاتصال به بعد الآن.</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>لا يمكن حذف الخادم أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>إزالة الخادم من التطبيق</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>هل تريد إزالة الخادم من التطبيق؟</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>ستبقى جميع الخدمات والبروتوكولات المثبّتة على الخادم.</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>الخادم</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>لم تعد تكوينات API v1 القديمة مدعومة. أزِل هذا الخادم للمتابعة.</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>استخدم إجراء الإزالة لحذف هذا التكوين القديم.</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>تعذّر حفظ اسم الخادم</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>لا يمكن تغيير الإعدادات أثناء وجود اتصال نشط</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>حفظ الإعدادات؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>لن يتمكّن أي مستخدم شاركت معه اتصالًا من الاتصال به بعد الآن.</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>ستتغيّر إعدادات هذا الجهاز فقط</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>تمت إعادة تعيين جميع الإعدادات إلى القيم الافتراضية</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>لا يمكن أن يكون DNS الأساسي فارغًا</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>أدخل عنوان IPv4 صالحًا</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>لم تكتب الخدمة أي سجلات لتصديرها</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>لا توجد سجلات لتصديرها</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>عنوان SS URI قصير جدًا</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>تعذّر العثور على النقطتين الفاصلتين بين الطريقة وكلمة المرور</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>تعذّر العثور على الفاصل @ بين كلمة المرور واسم المضيف</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>تعذّر العثور على النقطتين الفاصلتين بين اسم المضيف والمنفذ</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>رابط ssd غير صالح: يجب أن يبدأ بـ ssd://</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>رابط ssd غير صالح: فشل تحليل base64</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>رابط ssd غير صالح: فشل تحليل json</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>رابط ssd غير صالح: json: يجب أن يوجد الحقل %1</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>رابط ssd غير صالح: json: يجب أن يكون الحقل %1 من النوع &apos;string&apos;</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>رابط ssd غير صالح: json: يجب أن يكون الحقل %1 رقم منفذ صالحًا</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>رابط ssd غير صالح: تشفير rc4-md5 غير مدعوم في v2ray-core</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>رابط ssd غير صالح: json: يجب أن يكون الحقل %1 مصفوفة</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>تخطي خادم ssd غير صالح: يجب أن يكون الخادم كائنًا</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>تخطي خادم ssd غير صالح: الحقل المطلوب %1 مفقود</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>تخطي خادم ssd غير صالح: يجب أن يكون الحقل %1 من النوع &apos;string&apos;</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>تخطي خادم ssd غير صالح: المضيف فارغ</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>يجب أن يبدأ رابط VLESS بـ vless://</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>فشل تحليل الرابط: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>المضيف فارغ</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>uuid مفقود</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 غير موجود.</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>يجب أن تبدأ سلسلة VMess بـ &apos;vmess://&apos;</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>يجب أن تكون سلسلة VMess سلسلة base64 صالحة</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>يجب ألّا يكون JSON فارغًا</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>منفذ غير صالح</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>عنوان vmess:// غير صالح</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>بروتوكول streamSettings غير صالح: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>المضيف فارغ</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>المنفذ مفقود</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>منفذ غير صالح</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation> — انتهى الاشتراك</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>تجديد</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>الدعم</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>أدخل الأرقام الظاهرة في الصورة للمتابعة</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>تم تثبيت %1 بنجاح.</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>تمت إعادة تحميل تكوين API</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>تم تغيير بلد الاتصال بنجاح إلى %1</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>سبق استخدام عنوان البريد الإلكتروني هذا لتفعيل فترة تجريبية. إذا أعجبتك الخدمة، يمكنك الترقية إلى Premium</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>تمت إزالة تكوين API</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>تمت إزالة الخادم &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>يوجد مجلد بهذا الاسم هناك</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>المجلد غير موجود</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>لا يمكن الكتابة في المجلد</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>لا يمكن الكتابة في الملف</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>تعذرت كتابة الملف: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>لا يوجد مجلد بهذا الاسم</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>لا يمكن قراءة هذا المجلد</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>إظهار</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>زيارة الموقع الإلكتروني</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>خروج</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>إظهار النص</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>إخفاء النص</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>تعذّر تحميل نص سجل التغييرات</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>صدر إصدار جديد: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>صدر إصدار جديد: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>فشل آخر تحقق من التحديثات: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>جارٍ التحضير</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>جارٍ قطع الاتصال...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>جارٍ إعادة الاتصال...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>يجب أن يكون المنفذ بين 1 و65535</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: أدخل عنوان IP أو اسم نطاق صالحًا</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Host: أدخل عنوان IP أو اسم نطاق صالحًا</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>يجب أن يبدأ المسار بـ &quot;/&quot;</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>الملف كبير جدًا</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>تعذّرت قراءة الملف</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>تنسيق JSON غير صالح</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>تعذّر حفظ الإعدادات</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>تعذّر حذف الإعدادات</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>تنسيق الاشتراك هذا لم يعد مدعومًا</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>لم يعد بالإمكان استخدام نوع الاشتراك القديم هذا للاتصال في هذا الإصدار من التطبيق.
أزِل الخادم من التطبيق للمتابعة.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>لا يمكن حذف الخادم أثناء اتصال نشط</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>تعذّر فتح الرابط: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>تعذّر فتح المجلد: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>تعذر حفظ الملف: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>تم حفظ الملف: %1</translation>
    </message>
</context>
</TS>
