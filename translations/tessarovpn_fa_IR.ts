<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>این نشانی شبیه یک نشانی IP معتبر نیست</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>سرور DNS از قبل وجود دارد: %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>سرور DNS جدید افزوده شد: %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>سرور DNS حذف شد: %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>حجم فایل بیش از 1 MiB است: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>باز کردن فایل ممکن نیست: %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>تجزیهٔ داده‌های JSON فایل ناموفق بود: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>داده‌های JSON در فایل آرایه نیستند: %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>ذخیرهٔ فهرست سرورهای DNS ممکن نیست</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>وارد کردن انجام شد</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>غیرفعال</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>فعال</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 از %2</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;در منطقهٔ شما در دسترس نیست. اگر اتصال امن روشن است، آن را خاموش کنید، به صفحهٔ قبل برگردید و دوباره تلاش کنید.&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>این برنامه قبلاً افزوده شده است</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>برنامه افزوده شد: %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>برنامه‌های انتخاب‌شده افزوده شدند</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>برنامه حذف شد: %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>هیچ برنامه‌ای انتخاب نشده است</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان تنظیمات را از پشتیبان بازیابی کرد</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>باز کردن فایل پشتیبان</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>فایل‌های پشتیبان (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>برای ادامه، ارقام داخل تصویر را وارد کنید</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>تصویر جدید</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>ارقام داخل تصویر</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>به‌روزرسانی</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>رد کردن</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>تاریخ ایجاد: %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>آخرین دست‌دهی: %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>دادهٔ دریافتی: %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>دادهٔ ارسالی: %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>IPهای مجاز: %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>نام کلاینت نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>نام کلاینت</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>تغییر نام</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>باطل کردن</translation>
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
        <translation>در حال آماده‌سازی...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>در حال اتصال...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>در حال قطع اتصال...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>در حال اتصال مجدد...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>نمایش</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>پنهان کردن</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>یک پوشه بالاتر</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>پوشه</translation>
    </message>
    <message>
        <source>File</source>
        <translation>فایل</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>در این پوشه فایلی از این نوع نیست</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>نام فایل</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>فایلی با این نام از قبل هست: ذخیره آن را جایگزین می‌کند</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>باز کردن</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>فایلی با این نام از قبل وجود دارد. ذخیره کردن، محتوای آن را جایگزین می‌کند.</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>«%1» جایگزین شود؟</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>جایگزین کردن</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>از پیکربندی واردشده حذف شد، چون روی این رایانه پورت، فایل یا سوکت محلی باز می‌کرد:</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>این پیکربندی تنظیمات OpenVPN را در بر دارد. چنین پیکربندی‌هایی ممکن است اسکریپت‌های مخرب داشته باشند، پس فقط اگر به ارائه‌دهنده‌اش کاملاً اعتماد دارید آن را اضافه کنید. </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>در پیکربندی واردشده خط‌هایی یافت شد که ممکن است خطرناک باشند:</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>خط‌هایی که بی‌خطر بودنشان در پیکربندی کلاینت معلوم نیست، هنگام اتصال کنار گذاشته می‌شوند:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>از پیکربندی واردشده حذف شد، چون به سرویس‌های روی این رایانه دسترسی پیدا می‌کرد:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>از پیکربندی واردشده حذف شد، چون برنامه اجرا می‌کرد یا محیط هسته را تغییر می‌داد:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>از پیکربندی واردشده حذف شد، چون فایل‌هایی را روی این رایانه دانلود می‌کرد:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>از پیکربندی واردشده حذف شد، چون تنظیمات شبکهٔ این رایانه را تغییر می‌داد:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>از پیکربندی واردشده حذف شد، چون این برنامه آن را نمی‌شناسد یا عضو دیگری را تکرار می‌کند:</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>این پیکربندی را نمی‌توان افزود: این برنامه بخش‌هایی از آن را حذف می‌کند که ترافیک بخش‌های دیگر از آن‌ها می‌گذرد، و ترافیک به جایی جز آنچه پیکربندی می‌گوید می‌رفت:</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>به برنامه افزوده شد: %1.</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>افزوده نشد: %1. %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>عملیات دیگری روی سرور «%1» در حال اجراست. تا پایان آن صبر کنید.</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>اتصال به سرور در حال بررسی است. تا پایان آن صبر کنید.</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 با موفقیت نصب شد. </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 از قبل روی سرور نصب است. </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
کانتینرهایی که از قبل روی سرور نصب بودند افزوده شدند</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
کانتینرهای نصب‌شده روی سرور پیدا شد. همهٔ کانتینرهای نصب‌شده به برنامه افزوده شدند</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>سرور با موفقیت افزوده شد</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>تنظیمات با موفقیت به‌روز شد</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>سرور «%1» حذف شد</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>پیش از راه‌اندازی مجدد سرور «%1»، اتصال به آن را قطع کنید.</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>سرور «%1» راه‌اندازی مجدد شد</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>همهٔ کانتینرهای سرور «%1» حذف شدند</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 از سرور «%2» حذف شد</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>نمایهٔ ذخیره‌شدهٔ %1 پاک شد</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>درایو SFTP در %1 قطع شد</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>تجزیهٔ داده‌های JSON ناموفق بود: %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>داده‌های JSON آرایه نیستند</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>یک نشانی IP یا نام دامنهٔ معتبر وارد کنید</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>سایت جدید افزوده شد: %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>سایت حذف شد: %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>فهرست سایت‌ها پاک شد!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>حجم فایل بیش از 1 MiB است: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>باز کردن فایل ممکن نیست: %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>وارد کردن انجام شد</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>فایل‌های گزارش (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>مستقر نشده</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>در حال اجرا</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>متوقف</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>نامشخص</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>در حال بررسی...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>پورت در دسترس است</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>پورت در دسترس نیست</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>Telegram از سرور در دسترس است</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>Telegram از سرور در دسترس نیست</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>کلاینت‌های متصل: %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>آخرین به‌روزرسانی پیکربندی: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>وضعیت</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>دسترسی به اینترنت وجود ندارد: تا برقراری دوبارهٔ ارتباط، تنظیمات قفل است.</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورت باید بین 1 تا 65535 باشد</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>یک نام میزبان عمومی یا نشانی IP معتبر وارد کنید</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>یک نام دامنهٔ معتبر برای fake TLS وارد کنید</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>برچسب باید %1 رقم هگزادسیمال باشد</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>یک نشانی IPv4 معتبر وارد کنید</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>پراکسی فعال است</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>در حال به‌روزرسانی</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>میزبان عمومی</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>حالت انتقال</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>استاندارد</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>دامنهٔ Fake TLS</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>پردازه‌های کاری</translation>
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
        <translation>تعداد پردازه‌های کاری (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>برای سرور پشت NAT: نشانی‌های داخلی و خارجی آن</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>نشانی IP داخلی</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>نشانی IP خارجی</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>برچسب تبلیغاتی</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>نام کاربری</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>نمایش سایت پوششی به کلاینت‌های ناشناس</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>استفاده از پراکسی‌های میانی Telegram</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>شبیه‌سازی TLS</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>رمزها</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>رمز</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>ایجاد رمز جدید</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>رمز اضافی %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>افزودن رمز</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>اشتراک‌گذاری</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>کپی پیوند</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>عیب‌یابی</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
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
        <translation>اتصال امن برقرار شد</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>اتصال امن قطع شد</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>در حال حذف سرویس‌ها از %1</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>معمولاً بیش از 5 دقیقه طول نمی‌کشد</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>منوی توسعه‌دهنده</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>نشانی درگاه</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>بازنشانی</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>تنظیمات ذخیره شد</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>محیط آزمایشی درگاه</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>تا وقتی اتصال فعالی وجود دارد، نمی‌توان سرور را تغییر داد</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>در حین آماده‌سازی پیکربندی نمی‌توان اتصال را قطع کرد</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>ثبت گزارش فعال شد</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>درگاه آزمایشی فعال شد</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>تونل‌زنی تفکیکی فعال شد</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>تونل‌زنی تفکیکی غیرفعال شد</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>تنظیمات سرور</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>اشتراک منقضی شده است. لطفاً آن را تمدید کنید</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>اشتراک به‌زودی منقضی می‌شود</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>تا وقتی اتصال فعالی وجود دارد، نمی‌توان پروتکل را تغییر داد</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>در حین تلاش برای اتصال نمی‌توان پروتکل را تغییر داد</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان پروتکل را تغییر داد</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>پروتکل</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>تنظیمات OpenVPN</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>زیرشبکهٔ نشانی VPN</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>پروتکل شبکه</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>انتخاب خودکار رمزنگاری</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>هش</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>الگوریتم رمز</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS auth</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>مسدود کردن درخواست‌های DNS خارج از VPN</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>فرمان‌های اضافی پیکربندی کلاینت</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>فرمان‌های اضافی پیکربندی سرور</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>نمایش پارامترهای اتصال</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>تنظیمات TessaroWG</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - بستهٔ زائد ویژهٔ 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - بستهٔ زائد ویژهٔ 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - بستهٔ زائد ویژهٔ 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - بستهٔ زائد ویژهٔ 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - بستهٔ زائد ویژهٔ 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>تنظیمات TessaroWG</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>مقادیر فیلدهای H1 تا H4 باید یکتا باشند</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>مقادیر فیلدهای S1 تا S4 نباید دو بسته با اندازهٔ یکسان ایجاد کنند</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>همهٔ فیلدها را با مقدار معتبر پر کنید</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>زیرشبکهٔ نشانی VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - تعداد بسته‌های زائد</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - حداقل اندازهٔ بستهٔ زائد</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - حداکثر اندازهٔ بستهٔ زائد</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - اندازهٔ دادهٔ زائد بستهٔ آغاز</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - اندازهٔ دادهٔ زائد بستهٔ پاسخ</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - اندازهٔ دادهٔ زائد بستهٔ پاسخ cookie</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - اندازهٔ دادهٔ زائد بستهٔ انتقال</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - سرآیند جادویی بستهٔ آغاز</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - سرآیند جادویی بستهٔ پاسخ</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - سرآیند جادویی بستهٔ underload</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - سرآیند جادویی بستهٔ انتقال</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - بستهٔ زائد ویژهٔ 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - بستهٔ زائد ویژهٔ 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - بستهٔ زائد ویژهٔ 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - بستهٔ زائد ویژهٔ 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - بستهٔ زائد ویژهٔ 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>تنظیمات WireGuard</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>تنظیمات WireGuard</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>زیرشبکهٔ نشانی VPN</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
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
        <translation>هیچ‌کدام</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>امنیت</translation>
    </message>
    <message>
        <source>None</source>
        <translation>هیچ‌کدام</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>اثر انگشت</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>نام سرور (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>تنظیمات XRay</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>دسترسی شما به این سرور فقط‌خواندنی است. تنظیمات XRay قابل ویرایش نیست.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>انتقال</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>امنیت</translation>
    </message>
    <message>
        <source>None</source>
        <translation>هیچ‌کدام</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>تنظیمات ذخیره‌شده</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>این تنظیمات را روی این دستگاه نگه دارید تا بعداً دوباره اعمال کنید</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>بازنشانی تنظیمات</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>تنظیمات به پیش‌فرض بازنشانی شد. برای اعمال آن روی سرور، «ذخیره» را بزنید.</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>فایل‌های JSON (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>باز کردن</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>پیکربندی با موفقیت وارد شد</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>وارد کردن پیکربندی ناموفق بود</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>نسخه‌هایی از تنظیمات که روی این دستگاه نگه داشته شده‌اند. یکی را اعمال کنید، سپس تنظیمات را ذخیره کنید تا روی سرور قرار گیرد.</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>تنظیمات ذخیره‌شده</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>ذخیرهٔ تنظیمات فعلی</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>تنظیمات ذخیره شد</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>وارد کردن از فایل</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>هنوز تنظیماتی ذخیره نشده است</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>تنظیمات اعمال شد. برای اعمال آن روی سرور، در صفحهٔ تنظیمات XRay «ذخیره» را بزنید.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>صادر کردن</translation>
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
        <translation>انتقال</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>حالت</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>میزبان</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>مسیر</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>الگوی سرآیندها</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>روش HTTP ارسال</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>غیرفعال کردن سرآیند gRPC</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>غیرفعال کردن سرآیند SSE</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>محل قرارگیری نشست</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>کلید نشست</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>محل قرارگیری دنباله</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>کلید دنباله</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>محل قرارگیری دادهٔ ارسالی</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>کلید دادهٔ ارسالی</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>اندازهٔ قطعهٔ ارسالی</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes، حداقل</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes، حداکثر</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs، حداقل</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs، حداکثر</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs، حداقل</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs، حداکثر</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>چندگانه‌سازی (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>روشن</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>خاموش</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>لایه‌گذاری (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>مبهم‌سازی روشن</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>مبهم‌سازی خاموش</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>بازهٔ 10 تا 100، پیش‌فرض %1 ms</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>ظرفیت ارسال</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0، پیش‌فرض %1 MB/s</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>ظرفیت دریافت</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>اندازهٔ بافر خواندن</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1، پیش‌فرض %1 MB</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>اندازهٔ بافر نوشتن</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>کنترل ازدحام</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>بایت‌های لایه‌گذاری</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>حداقل بایت‌های لایه‌گذاری</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>حداکثر بایت‌های لایه‌گذاری</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>لایه‌گذاری (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>مبهم‌سازی با لایه‌گذاری</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>کلید</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>سرآیند</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>محل قرارگیری</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>روش</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>بایت‌های لایه‌گذاری</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>پیش‌فرض</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>چندگانه‌سازی (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>چندگانه‌سازی</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency، حداقل</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency، حداکثر</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections، حداقل</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections، حداکثر</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes، حداقل</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes، حداکثر</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes، حداقل</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes، حداکثر</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs، حداقل</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs، حداکثر</translation>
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
        <translation>کانتینر فعال را نمی‌توان حذف کرد</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>سرویس DNS</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>سرویس DNS فقط از طریق تونل VPN پاسخ می‌دهد: هنگام اتصال به این سرور استفاده می‌شود و از بیرون در دسترس نیست.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>سرویس DNS از سرور حذف شود؟</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>این سرویس همراه با داده‌هایش از سرور حذف خواهد شد.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>تنظیمات MTProxy</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>تنظیمات SFTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>میزبان</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>نام کاربری</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>گذرواژه</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>برای اتصال پوشهٔ سرور به‌عنوان یک درایو روی این رایانه، «اتصال پوشه» را بزنید: پوشه از طریق SFTP با مقادیر بالا متصل می‌شود. یک مدیر فایل با پشتیبانی از SFTP (برای مثال مدیر فایل میزکار شما یا یک کلاینت SFTP) نیز می‌تواند آن را با میزبان، پورت، نام کاربری و گذرواژهٔ نشان‌داده‌شده در اینجا باز کند.</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>اتصال پوشه</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>تنظیمات پراکسی SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>میزبان</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>نام کاربری</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>گذرواژه</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>تغییر تنظیمات اتصال</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورت باید بین 1 تا 65535 باشد</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>نام کاربری نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>گذرواژه نمی‌تواند خالی باشد</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>تنظیمات Telemt</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>تنظیمات سایت Tor</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>نشانی سایت</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>برای باز کردن این نشانی از Tor Browser استفاده کنید. فایل‌های سایت روی سرور شما قرار دارند؛ نشانی فقط با نصب دوبارهٔ سرویس تغییر می‌کند.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>سرورها</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>برنامه</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>اخبار و اعلان‌ها</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>پشتیبان‌گیری</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>دربارهٔ Quenvar</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>کنسول توسعه‌دهنده</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>بستن برنامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar یک VPN را روی سرور شخصی شما راه‌اندازی و اجرا می‌کند یا شما را به یک سرویس VPN متصل می‌کند.</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>دربارهٔ Quenvar</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>راهنماها، اخبار و پاسخ پرسش‌های متداول</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>وب‌سایت</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>نحوهٔ راه‌اندازی و استفاده از برنامه</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>مستندات</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>نسخهٔ نرم‌افزار: %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>حالت توسعه‌دهنده فعال شد</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>بررسی به‌روزرسانی</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>سیاست حفظ حریم خصوصی</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>در حین تلاش برای اتصال نمی‌توان مکان سرور را تغییر داد</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>تا وقتی اتصال فعالی وجود دارد، نمی‌توان مکان سرور را تغییر داد</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>مکان اتصال</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>تنظیمات اشتراک</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>اشتراک منقضی شده است. لطفاً آن را تمدید کنید</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>دستگاه جدا شد</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>مدیریت دستگاه‌های متصل</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>دستگاه‌های فعال</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>برچسب پشتیبانی: %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>آخرین به‌روزرسانی: %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (دستگاه فعلی)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>دستگاه %1 جدا شود؟</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>این دستگاه از اشتراک شما جدا خواهد شد.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>نحوهٔ اتصال در دستگاهی دیگر</translation>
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
        <translation>روترها</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>ذخیرهٔ پیکربندی</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>فایل‌های پیکربندی (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>فایل پیکربندی %1 باطل شود؟</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>این فایل دیگر کار نخواهد کرد. برای اتصال دوباره، یک فایل پیکربندی جدید ایجاد کنید.</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>پیکربندی باطل شد</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>فایل‌های پیکربندی برای اتصال با دیگر برنامه‌های VPN</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>فایل‌های پیکربندی</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>ذخیرهٔ فایل پیکربندی</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>ایجاد فایل پیکربندی جدید</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>باطل کردن</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>دستگاه جدا شد</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>وضعیت اشتراک</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>معتبر تا</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>اتصال‌های فعال</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>تمدید اشتراک</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>کلید اشتراک</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>فایل‌های پیکربندی</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>دستگاه‌های فعال</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>نحوهٔ اتصال در دستگاهی دیگر</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>بارگیری مجدد پیکربندی API</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>پیکربندی API دوباره بارگیری شود؟</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>پیکربندی اتصال دوباره از درگاه دریافت خواهد شد.</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان پیکربندی API را دوباره بارگیری کرد</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>جدا کردن این دستگاه</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>آیا مطمئن هستید که می‌خواهید این دستگاه را جدا کنید؟</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>این کار دستگاه را از اشتراک شما جدا می‌کند. هر زمان می‌توانید با زدن «بارگیری مجدد پیکربندی API» آن را دوباره متصل کنید.</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان دستگاه را جدا کرد</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>حذف از برنامه</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>%1 از برنامه حذف شود؟</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>اشتراک فعال می‌ماند؛ بعداً می‌توان سرور را دوباره افزود.</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان سرور را حذف کرد</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>کلید اشتراک</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>کپی کلید</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>ذخیرهٔ کلید به‌صورت فایل</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>فایل‌های پیکربندی (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>نمایش متن کلید</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>کارشناسان پشتیبانی فنی ما همیشه آمادهٔ کمک به شما هستند</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ایمیل</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>ایمیل صورت‌حساب و سفارش‌ها</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>وب‌سایت</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>برچسب پشتیبانی</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>باز کردن فایل اجرایی</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>فایل‌های اجرایی (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان تنظیمات تونل‌زنی تفکیکی را تغییر داد</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>تونل‌زنی تفکیکی بر اساس برنامه</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>تونل‌زنی تفکیکی</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>فقط برنامه‌های فهرست‌شده از VPN عبور می‌کنند</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>برنامه‌های فهرست‌شده از VPN عبور نمی‌کنند</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>افزودن برنامه</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>انتخاب از برنامه‌های نصب‌شده</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>برنامه‌های نصب‌شده</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>افزودن موارد انتخاب‌شده</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان تنظیمات را بازنشانی کرد</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>برنامه</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>پنجرهٔ برنامه ممکن است در نماگرفت‌ها و ضبط صفحه ثبت شود</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>اجازهٔ نماگرفت از برنامه</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>علامت‌گذاری زبانهٔ تنظیمات هنگام وجود اخبار خوانده‌نشده</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>فعال‌سازی اعلان‌ها</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>اجرای برنامه با هر بار روشن شدن دستگاه</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>اجرای خودکار</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>اتصال به VPN هنگام اجرای برنامه</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>اتصال خودکار</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>اجرای برنامه به‌صورت کوچک‌شده</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>اجرا به‌صورت کوچک‌شده</translation>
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
        <translation>غیرفعال</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>ثبت گزارش</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>بازنشانی تنظیمات و حذف همهٔ داده‌های برنامه</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>همهٔ تنظیمات به پیش‌فرض بازنشانی می‌شوند. همهٔ سرویس‌های نصب‌شده روی سرور باقی می‌مانند.</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>تنظیمات بازنشانی و همهٔ داده‌های برنامه حذف شوند؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>ذخیرهٔ فایل پشتیبان</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>فایل‌های پشتیبان (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>نسخهٔ پشتیبان شامل سرورها، کلیدهای آن‌ها و تنظیمات برنامه است. فایل را در جای امنی نگه دارید.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>پشتیبان‌گیری</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>از پیکربندی خود پشتیبان بگیرید</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>می‌توانید تنظیمات خود را در یک فایل پشتیبان ذخیره کنید تا دفعهٔ بعد که برنامه را نصب می‌کنید، آن‌ها را بازیابی کنید.</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>تهیهٔ پشتیبان</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>بازیابی از پشتیبان</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>وقتی سرویس DNS روی سرور نصب باشد، اتصال نام‌ها را از طریق آن تفکیک می‌کند</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>استفاده از DNS سرور</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>وقتی DNS سرور خاموش یا نصب‌نشده است استفاده می‌شوند</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>سرورهای DNS</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>سایت‌هایی را انتخاب کنید که از VPN یا خارج از آن عبور کنند</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>تونل‌زنی تفکیکی بر اساس سایت</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>برنامه‌هایی را انتخاب کنید که از VPN یا خارج از آن عبور کنند</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>تونل‌زنی تفکیکی بر اساس برنامه</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>هنگام قطع شدن اتصال VPN، اینترنت را مسدود می‌کند</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>قطع اضطراری اتصال</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>تنظیمات ذخیره شد</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>سرور پیش‌فرض از DNS سفارشی پشتیبانی نمی‌کند</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>اگر DNS سرور خاموش یا نصب‌نشده باشد، اتصال از این سرورهای DNS استفاده می‌کند</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>سرورهای DNS</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>DNS اصلی</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>DNS ثانویه</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>بازگردانی پیش‌فرض</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>تنظیمات بازنشانی شد</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>در حین اتصال فعال نمی‌توان تنظیمات قطع اضطراری اتصال را تغییر داد</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>هنگام قطع شدن اتصال VPN همهٔ ترافیک اینترنت را مسدود می‌کند تا هیچ داده‌ای بدون محافظت از دستگاه خارج نشود</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>قطع اضطراری اتصال</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>فعال‌سازی قطع اضطراری اتصال</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>دسترسی به اینترنت حتی وقتی VPN عمداً خاموش شده است مسدود می‌ماند</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>حالت سخت‌گیرانه</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>وقتی قطع اضطراری اتصال فعال است، سرورهای DNS این فهرست در دسترس باقی می‌مانند</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>استثناهای DNS</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>باز کردن فایل نشانی‌ها</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>فایل‌های نشانی (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>ذخیرهٔ نشانی‌ها</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>وقتی قطع اضطراری اتصال فعال است، سرورهای DNS این فهرست در دسترس باقی می‌مانند</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>استثناهای DNS</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>نشانی IPv4</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>افزودن</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>وارد کردن / صادر کردن نشانی‌ها</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>ذخیرهٔ فهرست نشانی‌ها</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>وارد کردن</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>نشانی‌های فایل می‌توانند جایگزین فهرست شوند یا به آن افزوده شوند.</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>وارد کردن نشانی‌ها</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>افزودن نشانی‌های واردشده به نشانی‌های موجود</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>جایگزینی فهرست نشانی‌ها</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>گزارش‌ها به یافتن علت مشکل کمک می‌کنند. پس از 14 روز به‌طور خودکار خاموش و فایل‌های گزارش حذف می‌شوند.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>ثبت گزارش</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>فعال‌سازی گزارش‌ها</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>گزارش‌های کلاینت</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>باز کردن پوشهٔ گزارش‌ها</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>صادر کردن گزارش‌ها</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>گزارش‌های سرویس</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>پاک کردن گزارش‌ها</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>فایل‌های گزارش برنامه و سرویس حذف خواهند شد.</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>گزارش‌ها پاک شوند؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>گزارش‌ها پاک شدند</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>به‌روزرسانی</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>رد کردن</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>هنوز خبری نیست</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>اخبار و اعلان‌ها</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>همهٔ کانتینرهای نصب‌شده به برنامه افزوده شدند</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>کانتینر نصب‌شدهٔ جدیدی پیدا نشد</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>سرویس‌هایی را که از قبل روی سرور نصب شده‌اند به برنامه بیفزایید</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>بررسی سرور برای سرویس‌های نصب‌شدهٔ قبلی</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>راه‌اندازی مجدد سرور</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان سرور را راه‌اندازی مجدد کرد</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>سرور راه‌اندازی مجدد شود؟</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>راه‌اندازی مجدد ممکن است حدود 30 ثانیه طول بکشد. آیا مطمئن هستید که می‌خواهید ادامه دهید؟</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان سرور را حذف کرد</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>پاک کردن نرم‌افزار Quenvar از سرور</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>نرم‌افزار Quenvar از سرور پاک شود؟</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>همهٔ کاربرانی که اتصالی را با آن‌ها به اشتراک گذاشته‌اید، دیگر نمی‌توانند به آن متصل شوند.</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>بازنشانی پیکربندی API</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان پیکربندی API را بازنشانی کرد</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>پیکربندی API بازنشانی شود؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>تغییر نام</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>پروتکل‌ها</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>سرویس‌ها</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>مدیریت</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>نام سرور نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>نام سرور</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>این پروتکل دیگر پشتیبانی نمی‌شود.</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>تنظیمات سرور</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>تنظیمات این دستگاه</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>نمایش پارامترهای اتصال</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>پاک کردن نمایهٔ %1</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>تا وقتی اتصال فعالی وجود دارد، نمی‌توان نمایهٔ %1 را پاک کرد</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>نمایهٔ %1 پاک شود؟</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>پیکربندی اتصال فقط در این دستگاه حذف خواهد شد</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>نصب نشده</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>این پروتکل دیگر پشتیبانی نمی‌شود.</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>نصب نشده</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>سرورها</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>باز کردن فایل سایت‌ها</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>فایل‌های سایت (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>ذخیرهٔ سایت‌ها</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان تنظیمات تونل‌زنی تفکیکی را تغییر داد</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>سرور پیش‌فرض از تونل‌زنی تفکیکی پشتیبانی نمی‌کند</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>تونل‌زنی تفکیکی بر اساس سایت</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>تونل‌زنی تفکیکی</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>فقط سایت‌های فهرست‌شده از VPN عبور می‌کنند</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>سایت‌های فهرست‌شده از VPN عبور نمی‌کنند</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>سایت یا IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>افزودن</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>وارد کردن</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>ذخیرهٔ فهرست سایت‌ها</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>پاک کردن فهرست سایت‌ها</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>سایت‌های فایل می‌توانند جایگزین فهرست شوند یا به آن افزوده شوند.</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>وارد کردن سایت‌ها</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>افزودن سایت‌های واردشده به سایت‌های موجود</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>جایگزینی فهرست سایت‌ها</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>فهرست سایت‌ها پاک شود؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>%1 از فهرست سایت‌ها حذف شود؟</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>امکانات رایگان</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>پیشنهادی</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>اشتراک — %1 برای %2</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN از Tessaro</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>در حال حاضر هیچ سرویسی در دسترس نیست. بعداً دوباره تلاش کنید.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>یک نشانی ایمیل معتبر وارد کنید</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>جزئیات دورهٔ آزمایشی به این نشانی فرستاده می‌شود.</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>ایجاد حساب</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ایمیل</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>باز کردن فایل پیکربندی</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>فایل‌های پیکربندی (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>درج کلید</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>درج</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>دیگر روش‌های اتصال</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>کلید اتصال</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>فایل تنظیمات اتصال</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>کد QR</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>نصب سرویس‌ها روی سرور شخصی شما از طریق SSH</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>VPN شخصی</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>بازیابی از پشتیبان</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>فعال‌سازی گزارش‌ها</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>صادر کردن گزارش‌های کلاینت</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>برچسب پشتیبانی</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>اشتراک VPN را از طریق Kestrune بپردازید و کلید اتصالی را که دریافت می‌کنید اینجا درج کنید.</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>وب‌سایت Kestrune را باز می‌کند</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>اتصال‌های آماده از Tessaro</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>VPN از Tessaro</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>نشانی IP نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>نشانی را در قالب 255.255.255.255:88 وارد کنید</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>نام کاربری ورود نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>گذرواژه/کلید خصوصی نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>سرور خود را پیکربندی کنید</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>نشانی IP سرور [:پورت]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>نام کاربری SSH</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>گذرواژه یا کلید خصوصی SSH</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>کلید خصوصی به‌طور کامل، از خط BEGIN تا خط END، درج می‌شود؛ برای کلیدی که با عبارت عبور محافظت شده است، هنگام بررسی اتصال عبارت عبور پرسیده می‌شود.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>نوع نصب را انتخاب کنید</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>یک پروتکل VPN انتخاب کنید</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>دستی</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>رد کردن راه‌اندازی</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>این سرور قبلاً به برنامه افزوده شده است</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>در حال نصب</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>سرور مشغول نصب بسته‌ها توسط نرم‌افزار دیگری است. نصب تا پایان آن منتظر می‌ماند؛ می‌توانید آن را لغو کنید.</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>معمولاً بیش از 5 دقیقه طول نمی‌کشد</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>لغو نصب</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>پورت باید بین 1 تا 65535 باشد</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>در حال نصب %1</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>پروتکل شبکه</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>پورت</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>پورت‌ها</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>نصب</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>این پروتکل دیگر پشتیبانی نمی‌شود.</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>پروتکلی را برای نصب روی سرور انتخاب کنید</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>پروتکل VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>کد QR</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>این دستگاه دوربین ندارد. به جای آن، کلید اتصال را درج کنید یا فایل تنظیمات اتصال را باز کنید.</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>دیگر روش‌های اتصال</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>بیایید شروع کنیم</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>خطی که با vpn://... شروع می‌شود</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>کلید اتصال</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>کلید</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>اتصال جدید</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>فقط از کدهای اتصال منابع مورد اعتماد استفاده کنید. کدهای منابع عمومی ممکن است برای شنود داده‌های شما ساخته شده باشند.</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>تبدیل به اتصال TessaroWG</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>بستن محتوا</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>نمایش محتوا</translation>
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
        <translation>اشتراک‌گذاری</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>ذخیرهٔ پیکربندی Quenvar</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>ذخیرهٔ پیکربندی OpenVPN</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>ذخیرهٔ پیکربندی WireGuard</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>ذخیرهٔ پیکربندی TessaroWG</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>ذخیرهٔ پیکربندی XRay</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>اتصال به </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>فایل تنظیمات اتصال به </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>پیکربندی باطل شد</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>کاربران</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>نام کاربری نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>نام کاربری</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>کلاینت جدید</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>سرور</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>پروتکل</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>قالب اتصال</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>کلید اتصال Quenvar</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>قالب بومی OpenVPN</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>قالب بومی WireGuard</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>قالب بومی TessaroWG</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>قالب بومی XRay</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>برای دستگاه‌های خودتان، یا برای اشتراک‌گذاری با کسانی که برای مدیریت سرور به آن‌ها اعتماد دارید.</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>اشتراک‌گذاری دسترسی کامل به سرور و VPN</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>جستجو</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>تاریخ ایجاد: %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>پیکربندی کاربر %1 باطل شود؟</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>این کاربر دیگر نمی‌تواند به سرور شما متصل شود.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>هیچ سروری برای اشتراک‌گذاری وجود ندارد. برای اشتراک‌گذاری اتصال، یک سرور شخصی اضافه کنید.</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>هیچ پروتکلی روی این سرور قابل اشتراک‌گذاری نیست. برای اشتراک‌گذاری اتصال، یک پروتکل VPN روی سرور نصب کنید.</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>فایل‌های پیکربندی (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>کپی رشتهٔ پیکربندی</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>ذخیره در فایل</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>نمایش تنظیمات اتصال</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>برای خواندن کد QR در برنامهٔ Quenvar، زبانهٔ «+» را باز کنید و «کد QR» را انتخاب کنید</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>دسترسی کامل Quenvar به </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>فایل تنظیمات دسترسی کامل به </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>ذخیرهٔ پیکربندی Quenvar</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>دسترسی کامل به سرور و VPN</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>توصیه می‌کنیم دسترسی کامل به سرور را فقط برای دستگاه‌های دیگر خودتان استفاده کنید.
اگر دسترسی کامل را با افراد دیگر به اشتراک بگذارید، آن‌ها می‌توانند پروتکل‌ها و سرویس‌ها را روی سرور حذف یا اضافه کنند و این باعث می‌شود VPN برای همهٔ کاربران درست کار نکند.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>سرور</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>اشتراک‌گذاری</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>ثبت گزارش پس از 14 روز خاموش شد و فایل‌های گزارش حذف شدند</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>تنظیمات از فایل پشتیبان بازیابی شد</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>ثبت گزارش فعال است. توجه داشته باشید که گزارش‌ها پس از 14 روز به‌طور خودکار خاموش و همهٔ فایل‌های گزارش حذف می‌شوند.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>خانه</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>اشتراک‌گذاری</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>افزودن اتصال</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>عبارت عبور کلید خصوصی</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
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
        <translation>Halvorine پروتکلی سریع، مدرن و امن است. حتی در شرایط دشوار شبکه، سرعت بالا و کارکرد پایدار فراهم می‌کند.</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>وب‌سایت در شبکهٔ Tor</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>سرور DNS</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>سرویس اشتراک فایل SFTP</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>سرور پراکسی SOCKS5</translation>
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
        <translation>Halvorine پروتکلی سریع، مدرن و امن است. حتی در شرایط دشوار شبکه به‌طور پایدار کار می‌کند.</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>این پروتکل دیگر پشتیبانی نمی‌شود.</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>پروتکلی محبوب با تنظیمات انعطاف‌پذیر. برای تبادل کلیدها از SSL/TLS استفاده می‌کند.</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine پروتکلی محبوب با سرعت بالا و مصرف انرژی کم است.</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>XRay همراه با REALITY ترافیک محافظت‌شده را به شکل ترافیک وب درمی‌آورد و در برابر کاوش فعال محافظت می‌کند. شناسایی آن بسیار دشوار است و سرعت بالایی دارد.</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec پروتکلی مدرن و پایدار است، کمی سریع‌تر از بقیه، و پس از قطع سیگنال اتصال را بازیابی می‌کند. در نسخه‌های جدید Android و iOS به‌صورت بومی پشتیبانی می‌شود.</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>با دو کلیک یک سایت WordPress در شبکهٔ Tor راه‌اندازی کنید.</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>سرور DNS فعلی را با سرور DNS خودتان جایگزین کنید. این کار سطح حریم خصوصی شما را افزایش می‌دهد.</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>روی سرور خود یک مخزن فایل بسازید تا فایل‌ها را به‌صورت امن نگه دارید و منتقل کنید.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>سرور پراکسی Telegram MTProto</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>پراکسی Telegram MTProto (Telemt، Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>پروتکلی آزموده‌شده با سابقهٔ طولانی ممیزی امنیتی و تنظیمات بسیار انعطاف‌پذیر. کلیدها از طریق SSL/TLS تبادل می‌شوند. ترافیک آن امضای قابل‌تشخیصی دارد، بنابراین سامانه‌های بازرسی عمیق بسته (DPI) می‌توانند آن را شناسایی و مسدود کنند.

ویژگی‌ها:
* در همهٔ پلتفرم‌های Halvorine در دسترس است
* مصرف باتری عادی در دستگاه‌های همراه
* سفارشی‌سازی انعطاف‌پذیر برای دستگاه‌ها و سیستم‌عامل‌های مختلف
* کار با هر دو پروتکل TCP و UDP</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>پروتکلی سبک و مدرن با کد کم‌حجم، برقراری سریع اتصال و توان عملیاتی بالا. دست‌دهی آن شکلی ثابت و به‌آسانی قابل‌تشخیص دارد، بنابراین سامانه‌های بازرسی عمیق بسته (DPI) می‌توانند آن را شناسایی و مسدود کنند.

ویژگی‌ها:
* در همهٔ پلتفرم‌های Halvorine در دسترس است
* مصرف انرژی کم در دستگاه‌های همراه
* نیاز به حداقل پیکربندی
* به‌آسانی توسط سامانه‌های DPI شناسایی می‌شود (در معرض مسدودسازی)
* کار با پروتکل UDP</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>پروتکلی بر پایهٔ طراحی اثبات‌شدهٔ WireGuard که سرعت و سادگی آن را حفظ می‌کند و مبهم‌سازی ترافیک را می‌افزاید: اندازهٔ بسته‌ها، سرآیندها و بسته‌های زائد تغییر می‌کنند تا اتصال برای سامانه‌های بازرسی عمیق بسته (DPI) شبیه VPN به نظر نرسد.

ویژگی‌ها:
* در همهٔ پلتفرم‌های Halvorine در دسترس است
* مصرف باتری کم در دستگاه‌های همراه
* نیاز به حداقل تنظیمات
* غیرقابل‌شناسایی برای سامانه‌های تحلیل ترافیک (DPI)
* کار با پروتکل UDP</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>XRay همراه با REALITY اتصال را شبیه ترافیک HTTPS عادی به یک وب‌سایت شناخته‌شده نشان می‌دهد و به کاوش‌های فعال همان‌گونه پاسخ می‌دهد که آن سایت پاسخ می‌داد، بنابراین سامانه‌های بازرسی عمیق بسته (DPI) چیزی برای مسدود کردن پیدا نمی‌کنند.

ویژگی‌ها:
* مقاوم در برابر کاوش فعال و شناسایی DPI
* بدون نیاز به پیکربندی ویژه برای پنهان‌سازی ترافیک
* بسیار مؤثر در مناطق با سانسور شدید
* حداقل مصرف باتری در دستگاه‌ها
* کار با پروتکل TCP</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IKEv2 همراه با IPsec پروتکلی مدرن و پایدار است که پس از تغییر شبکه یا قطع سیگنال، اتصال را به‌سرعت دوباره برقرار می‌کند و بیشتر سیستم‌عامل‌ها به‌صورت بومی از آن پشتیبانی می‌کنند. ترافیک آن به‌آسانی قابل‌تشخیص است، بنابراین سامانه‌های بازرسی عمیق بسته (DPI) می‌توانند آن را شناسایی و مسدود کنند.

ویژگی‌ها:
* در Halvorine فقط در Windows در دسترس است
* مصرف باتری کم در دستگاه‌های همراه
* نیاز به حداقل پیکربندی
* قابل‌شناسایی توسط سامانه‌های تحلیل DPI (به‌آسانی مسدود می‌شود)
* کار با پروتکل UDP (پورت‌های 500 و 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>سرویس DNS</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>پس از نصب، یک مخزن فایل روی سرور شما ایجاد می‌شود. می‌توانید با هر کلاینت SFTP به آن دسترسی داشته باشید یا آن را به‌عنوان یک دیسک روی رایانهٔ خود متصل کنید و فایل‌ها را به‌صورت امن نگه دارید و مبادله کنید. برای جزئیات، بخش پشتیبانی را ببینید.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>سرور پراکسی Telegram MTProto. به کلاینت‌های Telegram امکان می‌دهد با پروتکل MTProto از طریق سرور شما متصل شوند. از حالت FakeTLS برای دور زدن مسدودسازی مبتنی بر DPI پشتیبانی می‌کند.</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>پراکسی Telegram MTProto مبتنی بر Telemt (Rust). از حالت‌های secure و TLS fronting همراه با پنهان‌سازی اختیاری ترافیک پشتیبانی می‌کند.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>خودکار</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>پروتکل Halvorine نصب خواهد شد. این پروتکل حتی در شرایط دشوار شبکه، سرعت بالا و کارکرد پایدار فراهم می‌کند.</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (نسخهٔ 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (نسخهٔ 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>سرویس SFTP</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>بدون خطا</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>خطای ناشناخته</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>این قابلیت پیاده‌سازی نشده است</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>سرویس پس‌زمینه در حال اجرا نیست</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>پروتکل انتخاب‌شده در این پلتفرم پشتیبانی نمی‌شود</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>بررسی سرور ناموفق بود</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>پورت سرور از قبل در حال استفاده است. نرم‌افزارهای دیگر را بررسی کنید</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>خطای سرور: کانتینر Docker وجود ندارد</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>خطای سرور: Docker با شکست مواجه شد</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>نصب توسط کاربر لغو شد</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>کاربر عضو گروه sudo نیست</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>خطای سرور: خطای مدیر بسته</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>بستهٔ sudo از پیش روی سرور نصب نشده است</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>پوشهٔ خانگی کاربر سرور در دسترس نیست</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>این عمل در sudoers مجاز نیست</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>گذرواژهٔ کاربر لازم است</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>خطای Docker: runc روی cgroups v2 کار نمی‌کند</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>خطای سرور: نقطهٔ اتصال cgroup وجود ندارد</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>خطای Docker: به محدودیت نرخ دریافت (pull rate limit) رسیده‌اید</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>خطای سرور: هستهٔ Linux بیش از حد قدیمی است</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>خطای سرور: پیکربندی سرور XRay نامعتبر یا غیرقابل‌خواندن است</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>خطای سرور: سرور XRay هیچ کلاینت VLESS ندارد</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>خطای سرور: خواندن کلیدهای XRay Reality از سرور ناموفق بود</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>خطای سرور: محیط اجرای کانتینر پیش‌فرضی که برای نصب روی این سرور در دسترس است پشتیبانی نمی‌شود.
 Docker Engine را به‌صورت دستی روی سرور نصب کنید و دوباره تلاش کنید.</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>خطای محیط اجرای کانتینر: سرویس محیط اجرای کانتینر در حال اجرا نیست.
 این سرویس را روی سرور بررسی کنید یا حدود یک دقیقه صبر کنید و دوباره تلاش کنید.</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>درخواست SSH رد شد</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>درخواست SSH قطع شد</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>خطای داخلی SSH</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>کلید خصوصی یا عبارت عبور واردشده نامعتبر است</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>قالب کلید خصوصی انتخاب‌شده پشتیبانی نمی‌شود؛ از کلیدهای openssh از نوع ED25519 یا کلیدهای PEM استفاده کنید</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>مهلت اتصال به سرور به پایان رسید</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>اتصال به سرور قطع شد</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>سرور هنگام ورود بیش از گذرواژه می‌خواهد (مثلاً یک کد یک‌بارمصرف)؛ به‌جای آن با کلید وارد شوید</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>خطای SCP: خرابی عمومی</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>فایل پیکربندی پروتکل باز وجود ندارد</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>خطای سرور مدیریت پروتکل باز</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>فایل اجرایی پروتکل باز وجود ندارد</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>خطای سرویس کمکی Halvorine</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>اتصال ممکن نشد: اتصال امن دیگری فعال است</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>پیکربندی آداپتور شبکهٔ TAP ممکن نشد</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>خطای مخزن نشانی: نشانی آزادی وجود ندارد</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>OpenSSL با شکست مواجه شد</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>این پیکربندی هیچ کانتینر و اطلاعات ورودی برای اتصال به سرور ندارد</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>باز کردن فایل پیکربندی ممکن نیست</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>هیچ پروتکل اتصالی نصب نشده است.
 ابتدا کانتینر یک پروتکل را نصب کنید</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>فایل‌های پشتیبان را نمی‌توان اینجا وارد کرد. به جای آن از «بازیابی از پشتیبان» استفاده کنید.</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>فایل پشتیبان خراب است یا قالب نامعتبری دارد</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>این قالب قدیمی اشتراک دیگر پشتیبانی نمی‌شود</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>این پروتکل دیگر پشتیبانی نمی‌شود. پروتکل دیگری انتخاب کنید یا این کانتینر را از تنظیمات سرور حذف کنید.</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>خطای اتصال امن</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>خطا در دریافت پیکربندی از API</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>این پیکربندی قبلاً به برنامه افزوده شده است</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>پیکربندی خالی در پاسخ سرور دریافت شد</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>مهلت پاسخ سرور به درخواست API به پایان رسید</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>خطای SSL رخ داد</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>کلید عمومی TGW وجود ندارد</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>رمزگشایی دادهٔ پاسخ ناموفق بود</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>فهرست سرویس‌های در دسترس وجود ندارد</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>از حد مجاز پیکربندی‌ها برای هر اشتراک فراتر رفته‌اید</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>خطای مهاجرت رخ داد. لطفاً با پشتیبانی فنی ما تماس بگیرید</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>برای استفاده از این قابلیت، برنامه را به‌روزرسانی کنید</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>اشتراک Halvorine منقضی شده است.
 ایمیل خود را بررسی کنید: دستورالعمل تمدید به آنجا فرستاده شده است.
 اگر ایمیلی دریافت نکرده‌اید، با پشتیبانی تماس بگیرید.</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>پردازش خرید ممکن نیست</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>اشتراک فعالی پیدا نشد</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>هیچ اشتراک خریداری‌شده‌ای پیدا نشد. ابتدا یک اشتراک بخرید</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>این نشانی ایمیل قبلاً برای فعال‌سازی دورهٔ آزمایشی استفاده شده است</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>تأیید CAPTCHA لازم است</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA نادرست بود. دوباره تلاش کنید</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA تازه شد. دوباره تلاش کنید</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>درخواست‌ها بیش از حد است. بعداً دوباره تلاش کنید</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>خطای QFile: باز کردن فایل ممکن نشد</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>خطای QFile: هنگام خواندن فایل خطایی رخ داد</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>خطای QFile: دسترسی به فایل ممکن نشد</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>خطای QFile: خطای نامشخصی رخ داد</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>خطای QFile: خطای مهلکی رخ داد</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>خطای QFile: عملیات لغو شد</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>خطای داخلی</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>کد خطا: %1. </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>خطای سرور: فایل‌های گواهی یا کلید OpenVPN روی سرور چیزی غیر از یک گواهی یا یک کلید دارند</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>خطای سرور: easy-rsa روی سرور نتوانست گواهی کلاینت OpenVPN را امضا کند</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>پیکربندی برای وارد کردن بیش از حد بزرگ است: حداکثر 1 مگابایت مجاز است</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>این پیکربندی Xray قابل استفاده نیست: این برنامه بخش‌هایی از آن را حذف می‌کند که ترافیک بخش‌های دیگر از آن‌ها می‌گذرد، و ترافیک به جایی جز آنچه پیکربندی می‌گوید می‌رفت</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>حذف %1</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>کانتینر فعال را نمی‌توان حذف کرد</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>%1 از سرور حذف شود؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>همهٔ کاربرانی که اتصالی را با آن‌ها به اشتراک گذاشته‌اید، دیگر نمی‌توانند به آن متصل شوند.</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان سرور را حذف کرد</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>حذف سرور از برنامه</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>سرور از برنامه حذف شود؟</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>همهٔ سرویس‌ها و پروتکل‌های نصب‌شده روی سرور باقی می‌مانند.</translation>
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
        <translation>پیکربندی‌های قدیمی API v1 دیگر پشتیبانی نمی‌شوند. برای ادامه، این سرور را حذف کنید.</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>برای حذف این پیکربندی قدیمی از گزینهٔ حذف استفاده کنید.</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>ذخیرهٔ نام سرور ممکن نشد</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>تا وقتی اتصال فعالی وجود دارد، نمی‌توان تنظیمات را تغییر داد</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>تنظیمات ذخیره شود؟</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>همهٔ کاربرانی که اتصالی را با آن‌ها به اشتراک گذاشته‌اید، دیگر نمی‌توانند به آن متصل شوند.</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>فقط تنظیمات این دستگاه تغییر خواهد کرد</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>همهٔ تنظیمات به مقادیر پیش‌فرض بازنشانی شد</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>DNS اصلی نمی‌تواند خالی باشد</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>یک نشانی IPv4 معتبر وارد کنید</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>سرویس هیچ گزارشی برای خروجی گرفتن ننوشته است</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>گزارشی برای خروجی گرفتن نیست</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>URI مربوط به SS بیش از حد کوتاه است</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>جداکنندهٔ دونقطه بین روش و گذرواژه پیدا نشد</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>جداکنندهٔ @ بین گذرواژه و نام میزبان پیدا نشد</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>جداکنندهٔ دونقطه بین نام میزبان و پورت پیدا نشد</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>پیوند ssd نامعتبر: باید با ssd:// شروع شود</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>پیوند ssd نامعتبر: تجزیهٔ base64 ناموفق بود</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>پیوند ssd نامعتبر: تجزیهٔ JSON ناموفق بود</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>پیوند ssd نامعتبر: json: فیلد %1 باید وجود داشته باشد</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>پیوند ssd نامعتبر: json: فیلد %1 باید از نوع &apos;string&apos; باشد</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>پیوند ssd نامعتبر: json: فیلد %1 باید شمارهٔ پورت معتبری باشد</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>پیوند ssd نامعتبر: رمزنگاری rc4-md5 در v2ray-core پشتیبانی نمی‌شود</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>پیوند ssd نامعتبر: json: فیلد %1 باید یک آرایه باشد</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>رد کردن سرور ssd نامعتبر: سرور باید یک شیء باشد</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>رد کردن سرور ssd نامعتبر: فیلد الزامی %1 وجود ندارد</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>رد کردن سرور ssd نامعتبر: فیلد %1 باید از نوع &apos;string&apos; باشد</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>رد کردن سرور ssd نامعتبر: میزبان خالی است</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>پیوند VLESS باید با vless:// شروع شود</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>تجزیهٔ پیوند ناموفق بود: %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>میزبان خالی است</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>uuid وجود ندارد</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 وجود ندارد.</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>رشتهٔ VMess باید با &apos;vmess://&apos; شروع شود</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>رشتهٔ VMess باید یک رشتهٔ base64 معتبر باشد</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON نباید خالی باشد</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>پورت نامعتبر</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>نشانی vmess:// نامعتبر است</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>پروتکل streamSettings نامعتبر: </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>میزبان خالی است</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>پورت وجود ندارد</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>پورت نامعتبر</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation>: اشتراک منقضی شده است</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>تمدید</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>برای ادامه، ارقام داخل تصویر را وارد کنید</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 با موفقیت نصب شد.</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>پیکربندی API دوباره بارگیری شد</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>کشور اتصال با موفقیت به %1 تغییر کرد</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>این نشانی ایمیل قبلاً برای فعال‌سازی دورهٔ آزمایشی استفاده شده است. اگر این سرویس را دوست دارید، می‌توانید به Premium ارتقا دهید</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>پیکربندی API حذف شد</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>سرور «%1» حذف شد</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>پوشه‌ای با این نام آنجا هست</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>پوشه وجود ندارد</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>در پوشه نمی‌توان نوشت</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>در فایل نمی‌توان نوشت</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>فایل نوشته نشد: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>چنین پوشه‌ای وجود ندارد</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>این پوشه خوانده نمی‌شود</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>نمایش</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع اتصال</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>بازدید از وب‌سایت</translation>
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
        <translation>نمایش متن</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>پنهان کردن متن</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>بارگیری فهرست تغییرات ناموفق بود</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>نسخهٔ جدید منتشر شد: %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>نسخهٔ جدید منتشر شد: %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>آخرین بررسی به‌روزرسانی ناموفق بود: %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>نامشخص</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>قطع</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>در حال آماده‌سازی</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>در حال اتصال...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>در حال قطع اتصال...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>در حال اتصال مجدد...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطا</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>پورت باید بین 1 تا 65535 باشد</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI: یک نشانی IP یا نام دامنهٔ معتبر وارد کنید</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>میزبان: یک نشانی IP یا نام دامنهٔ معتبر وارد کنید</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>مسیر باید با «/» شروع شود</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>فایل بیش از حد بزرگ است</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>خواندن فایل ممکن نیست</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>قالب JSON نامعتبر است</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>ذخیرهٔ تنظیمات ممکن نشد</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>حذف تنظیمات ممکن نشد</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>این قالب اشتراک دیگر پشتیبانی نمی‌شود</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>این نوع قدیمی اشتراک دیگر در این نسخهٔ برنامه برای اتصال قابل استفاده نیست.
برای ادامه، سرور را از برنامه حذف کنید.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>در حین اتصال فعال نمی‌توان سرور را حذف کرد</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>باز کردن پیوند ممکن نشد: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>پوشه باز نشد: %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>فایل ذخیره نشد: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>فایل ذخیره شد: %1</translation>
    </message>
</context>
</TS>
