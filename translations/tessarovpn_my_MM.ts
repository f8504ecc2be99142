<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="my_MM">
<context>
    <name>AllowedDnsUiController</name>
    <message>
        <source>The address does not look like a valid IP address</source>
        <translation>ဤလိပ်စာသည် မှန်ကန်သော IP လိပ်စာ ဖြစ်ပုံမရပါ</translation>
    </message>
    <message>
        <source>DNS server already exists: %1</source>
        <translation>DNS ဆာဗာ ရှိပြီးသားဖြစ်သည်- %1</translation>
    </message>
    <message>
        <source>New DNS server added: %1</source>
        <translation>DNS ဆာဗာအသစ် ထည့်ပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>DNS server removed: %1</source>
        <translation>DNS ဆာဗာကို ဖယ်ရှားပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>ဖိုင်သည် 1 MiB ထက် ကြီးနေသည်- %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>ဖိုင်ကို ဖွင့်၍မရပါ- %1</translation>
    </message>
    <message>
        <source>Failed to parse JSON data from file: %1</source>
        <translation>ဖိုင်မှ JSON ဒေတာကို ခွဲခြမ်းစိတ်ဖြာ၍မရပါ- %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array in file: %1</source>
        <translation>ဖိုင်ရှိ JSON ဒေတာသည် array မဟုတ်ပါ- %1</translation>
    </message>
    <message>
        <source>Can&apos;t save the DNS server list</source>
        <translation>DNS ဆာဗာစာရင်းကို သိမ်း၍မရပါ</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>တင်သွင်းမှု ပြီးဆုံးပါပြီ</translation>
    </message>
</context>
<context>
    <name>ApiAccountInfoModel</name>
    <message>
        <source>Inactive</source>
        <translation>အသုံးမပြုပါ</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>အသုံးပြုနေသည်</translation>
    </message>
    <message>
        <source>%1 out of %2</source>
        <translation>%2 အနက် %1</translation>
    </message>
</context>
<context>
    <name>ApiServicesModel</name>
    <message>
        <source>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;Not available in your region. If a protected connection is on, turn it off, return to the previous screen, and try again.&lt;/a&gt;</source>
        <translation>&lt;p&gt;&lt;a style=&quot;color: #EB5757;&quot;&gt;သင့်ဒေသတွင် မရရှိနိုင်ပါ။ လုံခြုံသောချိတ်ဆက်မှု ဖွင့်ထားပါက ပိတ်ပြီး ယခင်စခရင်သို့ ပြန်သွားကာ ထပ်မံကြိုးစားပါ။&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>AppSplitTunnelingUiController</name>
    <message>
        <source>The application has already been added</source>
        <translation>ဤအက်ပ်ကို ထည့်ပြီးသားဖြစ်သည်</translation>
    </message>
    <message>
        <source>Application added: %1</source>
        <translation>အက်ပ် ထည့်ပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>The selected applications have been added</source>
        <translation>ရွေးထားသော အက်ပ်များကို ထည့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Application removed: %1</source>
        <translation>အက်ပ်ကို ဖယ်ရှားပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>No applications were selected</source>
        <translation>အက်ပ် တစ်ခုမှ မရွေးထားပါ</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>Cannot restore backup settings during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် အရန်ဖိုင်မှ ဆက်တင်များကို ပြန်ယူ၍မရပါ</translation>
    </message>
    <message>
        <source>Open backup file</source>
        <translation>အရန်ဖိုင်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>အရန်ဖိုင်များ (*.backup)</translation>
    </message>
</context>
<context>
    <name>CaptchaDialog</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>ဆက်လုပ်ရန် ပုံထဲရှိ ဂဏန်းများကို ထည့်ပါ</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>ပုံအသစ်</translation>
    </message>
    <message>
        <source>Digits from the image</source>
        <translation>ပုံထဲရှိ ဂဏန်းများ</translation>
    </message>
    <message>
        <source>_ _ _ _ _ _</source>
        <translation>_ _ _ _ _ _</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ပိတ်ရန်</translation>
    </message>
</context>
<context>
    <name>ChangelogDrawer</name>
    <message>
        <source>Update</source>
        <translation>အပ်ဒိတ်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>ကျော်ရန်</translation>
    </message>
</context>
<context>
    <name>ClientInfoDrawer</name>
    <message>
        <source>Creation date: %1</source>
        <translation>ဖန်တီးသည့်ရက်စွဲ- %1</translation>
    </message>
    <message>
        <source>Latest handshake: %1</source>
        <translation>နောက်ဆုံး handshake- %1</translation>
    </message>
    <message>
        <source>Data received: %1</source>
        <translation>လက်ခံရရှိသော ဒေတာ- %1</translation>
    </message>
    <message>
        <source>Data sent: %1</source>
        <translation>ပို့လိုက်သော ဒေတာ- %1</translation>
    </message>
    <message>
        <source>Allowed IPs: %1</source>
        <translation>ခွင့်ပြုထားသော IP များ- %1</translation>
    </message>
    <message>
        <source>Client name cannot be empty</source>
        <translation>ကလိုင်းယင့်အမည် ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>ကလိုင်းယင့်အမည်</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>အမည်ပြောင်းရန်</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>ဝင်ခွင့်ရုပ်သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>ConnectionUiController</name>
    <message>
        <source>Connect</source>
        <translation>ချိတ်ဆက်ရန်</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>ပြင်ဆင်နေသည်...</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>ချိတ်ဆက်နေသည်...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>ချိတ်ဆက်ထားသည်</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>ချိတ်ဆက်မှု ဖြတ်နေသည်...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>ပြန်လည်ချိတ်ဆက်နေသည်...</translation>
    </message>
</context>
<context>
    <name>CopyFieldType</name>
    <message>
        <source>Copied</source>
        <translation>ကူးယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>ပြရန်</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>ဖျောက်ရန်</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>ကူးယူရန်</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up one folder</source>
        <translation>ဖိုင်တွဲ တစ်ဆင့်အထက်</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>ဖိုင်တွဲ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ဖိုင်</translation>
    </message>
    <message>
        <source>No files of this kind in this folder</source>
        <translation>ဤဖိုင်တွဲတွင် ဤအမျိုးအစားဖိုင် မရှိပါ</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>ဖိုင်အမည်</translation>
    </message>
    <message>
        <source>A file of this name is there already: saving replaces it</source>
        <translation>ဤအမည်ဖြင့် ဖိုင်ရှိပြီးသားဖြစ်သည်- သိမ်းလျှင် ၎င်းကို အစားထိုးမည်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>A file of this name is there already. Saving replaces what it holds.</source>
        <translation>ဤအမည်ဖြင့် ဖိုင်တစ်ခု ရှိပြီးသားဖြစ်သည်။ သိမ်းဆည်းပါက ၎င်း၏ အကြောင်းအရာကို အစားထိုးပါမည်။</translation>
    </message>
    <message>
        <source>Replace &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; ကို အစားထိုးမလား။</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>အစားထိုးရန်</translation>
    </message>
</context>
<context>
    <name>HeaderType</name>
    <message>
        <source>Back</source>
        <translation>နောက်သို့</translation>
    </message>
</context>
<context>
    <name>ImportController</name>
    <message>
        <source>Removed from the imported configuration, because it would open ports, files or local sockets on this computer:</source>
        <translation>ဤကွန်ပျူတာပေါ်တွင် ပို့တ်များ၊ ဖိုင်များ သို့မဟုတ် ဒေသတွင်း ဆော့ကက်များကို ဖွင့်မည်ဖြစ်သောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, so add it only if you fully trust its provider. </source>
        <translation>ဤကွန်ဖစ်တွင် OpenVPN ဆက်တင်များ ပါဝင်သည်။ ထိုကဲ့သို့သော ကွန်ဖစ်များတွင် အန္တရာယ်ရှိသော script များ ပါဝင်နိုင်သဖြင့် ၎င်း၏ ပံ့ပိုးသူကို အပြည့်အဝ ယုံကြည်မှသာ ထည့်ပါ။ </translation>
    </message>
    <message>
        <source>In the imported configuration, potentially dangerous lines were found:</source>
        <translation>တင်သွင်းထားသော ကွန်ဖစ်တွင် အန္တရာယ်ဖြစ်နိုင်သော စာကြောင်းများ တွေ့ရှိသည်-</translation>
    </message>
    <message>
        <source>Lines not known to be harmless in a client configuration are left out when connecting:</source>
        <translation>client ဖွဲ့စည်းပုံတွင် အန္တရာယ်မရှိကြောင်း မသိရသော စာကြောင်းများကို ချိတ်ဆက်စဉ် အသုံးမပြုပါ:</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would reach services on this computer:</source>
        <translation>ဤကွန်ပျူတာပေါ်ရှိ ဝန်ဆောင်မှုများသို့ ရောက်မည်ဖြစ်သောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would run programs or set the environment of the core:</source>
        <translation>ပရိုဂရမ်များကို လုပ်ဆောင်မည် သို့မဟုတ် ကော၏ ပတ်ဝန်းကျင်ကို ပြောင်းမည်ဖြစ်သောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would download files to this computer:</source>
        <translation>ဤကွန်ပျူတာသို့ ဖိုင်များကို ဒေါင်းလုဒ်လုပ်မည်ဖြစ်သောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because it would change the network settings of this computer:</source>
        <translation>ဤကွန်ပျူတာ၏ ကွန်ရက်ဆက်တင်များကို ပြောင်းမည်ဖြစ်သောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>Removed from the imported configuration, because this client does not know it or it repeats another member:</source>
        <translation>ဤကလိုင်းယင့်က မသိသောကြောင့် သို့မဟုတ် အခြားအဖွဲ့ဝင်ကို ထပ်နေသောကြောင့် တင်သွင်းထားသော ကွန်ဖစ်မှ ဖယ်ရှားလိုက်သည်-</translation>
    </message>
    <message>
        <source>This configuration cannot be added: this client removes parts of it that other parts send traffic through, so traffic would go elsewhere than the configuration says:</source>
        <translation>ဤကွန်ဖစ်ကို ထည့်၍မရပါ- အခြားအပိုင်းများ၏ အသွားအလာ ဖြတ်သွားသော အပိုင်းများကို ဤကလိုင်းယင့်က ဖယ်ရှားသဖြင့် အသွားအလာသည် ကွန်ဖစ်တွင် ရေးထားသည့်အတိုင်း မသွားတော့ပါ-</translation>
    </message>
</context>
<context>
    <name>InstallUiController</name>
    <message>
        <source>Added to the application: %1.</source>
        <translation>အက်ပ်ထဲသို့ ထည့်ပြီး: %1။</translation>
    </message>
    <message>
        <source>Could not be added: %1. %2</source>
        <translation>ထည့်၍ မရပါ: %1။ %2</translation>
    </message>
    <message>
        <source>Another operation is running on the server &apos;%1&apos;. Wait until it has finished.</source>
        <translation>ဆာဗာ &apos;%1&apos; တွင် အခြားလုပ်ဆောင်ချက်တစ်ခု လုပ်ဆောင်နေသည်။ ပြီးဆုံးသည်အထိ စောင့်ပါ။</translation>
    </message>
    <message>
        <source>The connection to the server is being checked. Wait until it has finished.</source>
        <translation>ဆာဗာနှင့် ချိတ်ဆက်မှုကို စစ်ဆေးနေသည်။ ပြီးဆုံးသည်အထိ စောင့်ပါ။</translation>
    </message>
    <message>
        <source>%1 installed successfully. </source>
        <translation>%1 ကို အောင်မြင်စွာ ထည့်သွင်းပြီးပါပြီ။ </translation>
    </message>
    <message>
        <source>%1 is already installed on the server. </source>
        <translation>%1 ကို ဆာဗာတွင် ထည့်သွင်းပြီးသားဖြစ်သည်။ </translation>
    </message>
    <message>
        <source>
Added containers that were already installed on the server</source>
        <translation>
ဆာဗာတွင် ထည့်သွင်းပြီးသား ကွန်တိန်နာများကို ထည့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>
Already installed containers were found on the server. All installed containers have been added to the application</source>
        <translation>
ဆာဗာတွင် ထည့်သွင်းပြီးသား ကွန်တိန်နာများကို တွေ့ရှိခဲ့သည်။ ထည့်သွင်းထားသော ကွန်တိန်နာအားလုံးကို အက်ပ်ထဲသို့ ထည့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Server added successfully</source>
        <translation>ဆာဗာကို အောင်မြင်စွာ ထည့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Settings updated successfully</source>
        <translation>ဆက်တင်များကို အောင်မြင်စွာ အပ်ဒိတ်လုပ်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>ဆာဗာ &apos;%1&apos; ကို ဖယ်ရှားပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Disconnect from the server &apos;%1&apos; before rebooting it.</source>
        <translation>ဆာဗာ &apos;%1&apos; ကို ပြန်မစမီ ၎င်းနှင့် ချိတ်ဆက်မှုကို ဖြတ်ပါ။</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was rebooted</source>
        <translation>ဆာဗာ &apos;%1&apos; ကို ပြန်စပြီးပါပြီ</translation>
    </message>
    <message>
        <source>All containers from server &apos;%1&apos; have been removed</source>
        <translation>ဆာဗာ &apos;%1&apos; မှ ကွန်တိန်နာအားလုံးကို ဖယ်ရှားပြီးပါပြီ</translation>
    </message>
    <message>
        <source>%1 has been removed from the server &apos;%2&apos;</source>
        <translation>%1 ကို ဆာဗာ &apos;%2&apos; မှ ဖယ်ရှားပြီးပါပြီ</translation>
    </message>
    <message>
        <source>%1 cached profile cleared</source>
        <translation>%1 ၏ ကက်ရှ်ပရိုဖိုင်ကို ရှင်းလင်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>The SFTP drive on %1 was disconnected</source>
        <translation>%1 ရှိ SFTP ဒရိုက်၏ ချိတ်ဆက်မှု ပြတ်သွားသည်</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingController</name>
    <message>
        <source>Failed to parse JSON data: %1</source>
        <translation>JSON ဒေတာကို ခွဲခြမ်းစိတ်ဖြာ၍မရပါ- %1</translation>
    </message>
    <message>
        <source>The JSON data is not an array</source>
        <translation>JSON ဒေတာသည် array မဟုတ်ပါ</translation>
    </message>
</context>
<context>
    <name>IpSplitTunnelingUiController</name>
    <message>
        <source>Enter a valid IP address or domain name</source>
        <translation>မှန်ကန်သော IP လိပ်စာ သို့မဟုတ် ဒိုမိန်းအမည် ထည့်ပါ</translation>
    </message>
    <message>
        <source>New site added: %1</source>
        <translation>ဆိုက်အသစ် ထည့်ပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>Site removed: %1</source>
        <translation>ဆိုက်ကို ဖယ်ရှားပြီးပါပြီ- %1</translation>
    </message>
    <message>
        <source>Site list cleared!</source>
        <translation>ဆိုက်စာရင်းကို ရှင်းလင်းပြီးပါပြီ!</translation>
    </message>
    <message>
        <source>The file is larger than 1 MiB: %1</source>
        <translation>ဖိုင်သည် 1 MiB ထက် ကြီးနေသည်- %1</translation>
    </message>
    <message>
        <source>Can&apos;t open file: %1</source>
        <translation>ဖိုင်ကို ဖွင့်၍မရပါ- %1</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>တင်သွင်းမှု ပြီးဆုံးပါပြီ</translation>
    </message>
</context>
<context>
    <name>LogsExport</name>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Logs files (*.log)</source>
        <translation>မှတ်တမ်းဖိုင်များ (*.log)</translation>
    </message>
</context>
<context>
    <name>MtProtoProxySettingsForm</name>
    <message>
        <source>Error</source>
        <translation>အမှား</translation>
    </message>
    <message>
        <source>Not deployed</source>
        <translation>မတပ်ဆင်ရသေးပါ</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>လည်ပတ်နေသည်</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>ရပ်ထားသည်</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>မသိရှိပါ</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>စစ်ဆေးနေသည်...</translation>
    </message>
    <message>
        <source>The port is reachable</source>
        <translation>ပို့တ်ကို ဆက်သွယ်၍ရသည်</translation>
    </message>
    <message>
        <source>The port is not reachable</source>
        <translation>ပို့တ်ကို ဆက်သွယ်၍မရပါ</translation>
    </message>
    <message>
        <source>Telegram is reachable from the server</source>
        <translation>ဆာဗာမှ Telegram ကို ဆက်သွယ်၍ရသည်</translation>
    </message>
    <message>
        <source>Telegram is not reachable from the server</source>
        <translation>ဆာဗာမှ Telegram ကို ဆက်သွယ်၍မရပါ</translation>
    </message>
    <message>
        <source>Clients connected: %1</source>
        <translation>ချိတ်ဆက်ထားသော ကလိုင်းယင့်များ- %1</translation>
    </message>
    <message>
        <source>Last configuration refresh: %1</source>
        <translation>နောက်ဆုံး ကွန်ဖစ်ပြန်လည်ရယူချိန်- %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>အခြေအနေ</translation>
    </message>
    <message>
        <source>No internet access: the settings are locked until the connection is back.</source>
        <translation>အင်တာနက် မရှိပါ- ချိတ်ဆက်မှု ပြန်ရသည်အထိ ဆက်တင်များကို သော့ခတ်ထားသည်။</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>ပို့တ်သည် 1 မှ 65535 အတွင်း ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Enter a valid public host name or IP address</source>
        <translation>မှန်ကန်သော အများသုံး host အမည် သို့မဟုတ် IP လိပ်စာ ထည့်ပါ</translation>
    </message>
    <message>
        <source>Enter a valid domain name for fake TLS</source>
        <translation>Fake TLS အတွက် မှန်ကန်သော ဒိုမိန်းအမည် ထည့်ပါ</translation>
    </message>
    <message>
        <source>The tag must be %1 hexadecimal digits</source>
        <translation>tag သည် hexadecimal ဂဏန်း %1 လုံး ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>မှန်ကန်သော IPv4 လိပ်စာ ထည့်ပါ</translation>
    </message>
    <message>
        <source>Proxy enabled</source>
        <translation>ပရောက်စီ ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>အပ်ဒိတ်လုပ်နေသည်</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>Public host</source>
        <translation>အများသုံး host</translation>
    </message>
    <message>
        <source>Transport mode</source>
        <translation>သယ်ယူပို့ဆောင်မှုမုဒ်</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>စံ</translation>
    </message>
    <message>
        <source>Fake TLS</source>
        <translation>Fake TLS</translation>
    </message>
    <message>
        <source>Fake TLS domain</source>
        <translation>Fake TLS ဒိုမိန်း</translation>
    </message>
    <message>
        <source>Workers</source>
        <translation>Worker များ</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>အလိုအလျောက်</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>ကိုယ်တိုင်</translation>
    </message>
    <message>
        <source>Number of workers (1–%1)</source>
        <translation>Worker အရေအတွက် (1–%1)</translation>
    </message>
    <message>
        <source>For a server behind NAT: its internal and external addresses</source>
        <translation>NAT နောက်ကွယ်ရှိ ဆာဗာအတွက်- ၎င်း၏ အတွင်းနှင့် အပြင် လိပ်စာများ</translation>
    </message>
    <message>
        <source>NAT</source>
        <translation>NAT</translation>
    </message>
    <message>
        <source>Internal IP address</source>
        <translation>အတွင်း IP လိပ်စာ</translation>
    </message>
    <message>
        <source>External IP address</source>
        <translation>အပြင် IP လိပ်စာ</translation>
    </message>
    <message>
        <source>Advertising tag</source>
        <translation>ကြော်ငြာ tag</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>အသုံးပြုသူအမည်</translation>
    </message>
    <message>
        <source>Mask unknown clients as the camouflage site</source>
        <translation>မသိသော ကလိုင်းယင့်များကို ဖုံးကွယ်ဆိုက်အဖြစ် ပြသရန်</translation>
    </message>
    <message>
        <source>Use Telegram middle proxies</source>
        <translation>Telegram ကြားခံ ပရောက်စီများကို သုံးရန်</translation>
    </message>
    <message>
        <source>TLS emulation</source>
        <translation>TLS အတုယူခြင်း</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>Secret များ</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Secret</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>ကူးယူရန်</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>ကူးယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Generate a new secret</source>
        <translation>Secret အသစ် ထုတ်ရန်</translation>
    </message>
    <message>
        <source>Additional secret %1</source>
        <translation>နောက်ထပ် secret %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>Add a secret</source>
        <translation>Secret ထည့်ရန်</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>မျှဝေခြင်း</translation>
    </message>
    <message>
        <source>Copy the link</source>
        <translation>လင့်ခ်ကို ကူးယူရန်</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>ပြဿနာရှာဖွေခြင်း</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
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
        <translation>လုံခြုံသော ချိတ်ဆက်မှု ထူထောင်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Protected connection ended</source>
        <translation>လုံခြုံသော ချိတ်ဆက်မှု ဖြတ်တောက်လိုက်ပါပြီ</translation>
    </message>
</context>
<context>
    <name>PageDeinstalling</name>
    <message>
        <source>Removing services from %1</source>
        <translation>%1 မှ ဝန်ဆောင်မှုများကို ဖယ်ရှားနေသည်</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>များသောအားဖြင့် ၅ မိနစ်ထက် မကြာပါ</translation>
    </message>
</context>
<context>
    <name>PageDevMenu</name>
    <message>
        <source>Dev menu</source>
        <translation>Developer မီနူး</translation>
    </message>
    <message>
        <source>Gateway endpoint</source>
        <translation>Gateway endpoint</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>ပြန်လည်သတ်မှတ်ရန်</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>ဆက်တင်များ သိမ်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Dev gateway environment</source>
        <translation>Developer gateway ပတ်ဝန်းကျင်</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>Unable change server while there is an active connection</source>
        <translation>ချိတ်ဆက်မှု ရှိနေစဉ် ဆာဗာကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Unable to disconnect during configuration preparation</source>
        <translation>ကွန်ဖစ် ပြင်ဆင်နေစဉ် ချိတ်ဆက်မှုကို ဖြတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Logging enabled</source>
        <translation>မှတ်တမ်းတင်ခြင်း ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Dev gateway enabled</source>
        <translation>Developer gateway ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Split tunneling enabled</source>
        <translation>လမ်းကြောင်းခွဲခြင်း ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Split tunneling disabled</source>
        <translation>လမ်းကြောင်းခွဲခြင်း ပိတ်ထားသည်</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>ဆာဗာဆက်တင်များ</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>စာရင်းသွင်းမှု သက်တမ်းကုန်သွားပါပြီ။ သက်တမ်းတိုးပါ</translation>
    </message>
    <message>
        <source>Subscription expiring soon</source>
        <translation>စာရင်းသွင်းမှု သက်တမ်း မကြာမီ ကုန်ဆုံးမည်</translation>
    </message>
    <message>
        <source>Unable change protocol while there is an active connection</source>
        <translation>ချိတ်ဆက်မှု ရှိနေစဉ် ပရိုတိုကောကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Unable change protocol while trying to make an active connection</source>
        <translation>ချိတ်ဆက်ရန် ကြိုးစားနေစဉ် ပရိုတိုကောကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Cannot change protocol during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ပရိုတိုကောကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>ပရိုတိုကော</translation>
    </message>
</context>
<context>
    <name>PageProtocolOpenVpnSettings</name>
    <message>
        <source>OpenVPN settings</source>
        <translation>OpenVPN ဆက်တင်များ</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN လိပ်စာ subnet</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>ကွန်ရက်ပရိုတိုကော</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>Auto-negotiate encryption</source>
        <translation>ကုဒ်ဝှက်စနစ်ကို အလိုအလျောက် ညှိနှိုင်းရန်</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>Hash</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Cipher</translation>
    </message>
    <message>
        <source>TLS auth</source>
        <translation>TLS auth</translation>
    </message>
    <message>
        <source>Block DNS requests outside of VPN</source>
        <translation>VPN အပြင်ဘက် DNS တောင်းဆိုမှုများကို ပိတ်ဆို့ရန်</translation>
    </message>
    <message>
        <source>Additional client configuration commands</source>
        <translation>ကလိုင်းယင့်ကွန်ဖစ်အတွက် နောက်ထပ် command များ</translation>
    </message>
    <message>
        <source>Additional server configuration commands</source>
        <translation>ဆာဗာကွန်ဖစ်အတွက် နောက်ထပ် command များ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolRaw</name>
    <message>
        <source>Show connection options</source>
        <translation>ချိတ်ဆက်မှု ရွေးချယ်စရာများကို ပြရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgClientSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG ဆက်တင်များ</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - အထူး junk packet 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - အထူး junk packet 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - အထူး junk packet 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - အထူး junk packet 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - အထူး junk packet 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolTwgSettings</name>
    <message>
        <source>TessaroWG settings</source>
        <translation>TessaroWG ဆက်တင်များ</translation>
    </message>
    <message>
        <source>The values of the H1-H4 fields must be unique</source>
        <translation>H1-H4 အကွက်များ၏ တန်ဖိုးများသည် တစ်ခုနှင့်တစ်ခု မတူရပါ</translation>
    </message>
    <message>
        <source>The values of the S1-S4 fields must not make two packets of the same size</source>
        <translation>S1-S4 အကွက်များ၏ တန်ဖိုးများကြောင့် အရွယ်အစားတူ packet နှစ်ခု မဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Fill in every field with a valid value</source>
        <translation>အကွက်တိုင်းတွင် မှန်ကန်သော တန်ဖိုး ဖြည့်ပါ</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN လိပ်စာ subnet</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>Jc - Junk packet count</source>
        <translation>Jc - Junk packet အရေအတွက်</translation>
    </message>
    <message>
        <source>Jmin - Junk packet minimum size</source>
        <translation>Jmin - Junk packet အနည်းဆုံး အရွယ်အစား</translation>
    </message>
    <message>
        <source>Jmax - Junk packet maximum size</source>
        <translation>Jmax - Junk packet အများဆုံး အရွယ်အစား</translation>
    </message>
    <message>
        <source>S1 - Init packet junk size</source>
        <translation>S1 - Init packet ၏ junk အရွယ်အစား</translation>
    </message>
    <message>
        <source>S2 - Response packet junk size</source>
        <translation>S2 - Response packet ၏ junk အရွယ်အစား</translation>
    </message>
    <message>
        <source>S3 - Cookie reply packet junk size</source>
        <translation>S3 - Cookie reply packet ၏ junk အရွယ်အစား</translation>
    </message>
    <message>
        <source>S4 - Transport packet junk size</source>
        <translation>S4 - Transport packet ၏ junk အရွယ်အစား</translation>
    </message>
    <message>
        <source>H1 - Init packet magic header</source>
        <translation>H1 - Init packet ၏ magic header</translation>
    </message>
    <message>
        <source>H2 - Response packet magic header</source>
        <translation>H2 - Response packet ၏ magic header</translation>
    </message>
    <message>
        <source>H3 - Underload packet magic header</source>
        <translation>H3 - Underload packet ၏ magic header</translation>
    </message>
    <message>
        <source>H4 - Transport packet magic header</source>
        <translation>H4 - Transport packet ၏ magic header</translation>
    </message>
    <message>
        <source>I1 - Special junk packet 1</source>
        <translation>I1 - အထူး junk packet 1</translation>
    </message>
    <message>
        <source>I2 - Special junk packet 2</source>
        <translation>I2 - အထူး junk packet 2</translation>
    </message>
    <message>
        <source>I3 - Special junk packet 3</source>
        <translation>I3 - အထူး junk packet 3</translation>
    </message>
    <message>
        <source>I4 - Special junk packet 4</source>
        <translation>I4 - အထူး junk packet 4</translation>
    </message>
    <message>
        <source>I5 - Special junk packet 5</source>
        <translation>I5 - အထူး junk packet 5</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardClientSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard ဆက်တင်များ</translation>
    </message>
    <message>
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolWireGuardSettings</name>
    <message>
        <source>WireGuard settings</source>
        <translation>WireGuard ဆက်တင်များ</translation>
    </message>
    <message>
        <source>VPN address subnet</source>
        <translation>VPN လိပ်စာ subnet</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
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
        <translation>မရှိ</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySecuritySettings</name>
    <message>
        <source>Security</source>
        <translation>လုံခြုံရေး</translation>
    </message>
    <message>
        <source>None</source>
        <translation>မရှိ</translation>
    </message>
    <message>
        <source>ALPN</source>
        <translation>ALPN</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>Server Name (SNI)</source>
        <translation>ဆာဗာအမည် (SNI)</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySettings</name>
    <message>
        <source>XRay settings</source>
        <translation>XRay ဆက်တင်များ</translation>
    </message>
    <message>
        <source>You have read-only access to this server. XRay settings cannot be edited.</source>
        <translation>ဤဆာဗာတွင် သင့်၌ ဖတ်ရှုခွင့်သာ ရှိသည်။ XRay ဆက်တင်များကို ပြင်၍မရပါ။</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>1–65535</source>
        <translation>1–65535</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>လုံခြုံရေး</translation>
    </message>
    <message>
        <source>None</source>
        <translation>မရှိ</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>သိမ်းထားသော ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Keep these settings on this device and apply them again later</source>
        <translation>ဤဆက်တင်များကို ဤစက်တွင် သိမ်းထားပြီး နောက်မှ ပြန်အသုံးချရန်</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>ဆက်တင်များကို ပြန်လည်သတ်မှတ်ရန်</translation>
    </message>
    <message>
        <source>Settings were reset to defaults. Tap Save to apply them on the server.</source>
        <translation>ဆက်တင်များကို မူလအတိုင်း ပြန်ထားပြီးပါပြီ။ ဆာဗာတွင် အသုံးချရန် &quot;သိမ်းရန်&quot; ကို နှိပ်ပါ။</translation>
    </message>
</context>
<context>
    <name>PageProtocolXraySnapshots</name>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON ဖိုင်များ (*.json)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Configuration imported successfully</source>
        <translation>ကွန်ဖစ်ကို အောင်မြင်စွာ တင်သွင်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Failed to import configuration</source>
        <translation>ကွန်ဖစ်ကို တင်သွင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.</source>
        <translation>ဤစက်တွင် သိမ်းထားသော ဆက်တင်မိတ္တူများ။ တစ်ခုကို အသုံးချပြီးနောက် ဆာဗာပေါ်တင်ရန် ဆက်တင်များကို သိမ်းပါ။</translation>
    </message>
    <message>
        <source>Saved settings</source>
        <translation>သိမ်းထားသော ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Save current settings</source>
        <translation>လက်ရှိဆက်တင်များကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>ဆက်တင်များ သိမ်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>ဖိုင်မှ တင်သွင်းရန်</translation>
    </message>
    <message>
        <source>No saved settings yet</source>
        <translation>သိမ်းထားသော ဆက်တင် မရှိသေးပါ</translation>
    </message>
    <message>
        <source>Settings applied. Tap Save on the XRay settings page to apply them on the server.</source>
        <translation>ဆက်တင်များကို အသုံးချပြီးပါပြီ။ ဆာဗာတွင် အသုံးချရန် XRay ဆက်တင်စာမျက်နှာရှိ &quot;သိမ်းရန်&quot; ကို နှိပ်ပါ။</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ထုတ်ယူရန်</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>ဖျက်ရန်</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayTransportSettings</name>
    <message>
        <source>Transport</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>မုဒ်</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Headers template</source>
        <translation>Header နမူနာပုံစံ</translation>
    </message>
    <message>
        <source>Uplink HTTP method</source>
        <translation>Uplink HTTP method</translation>
    </message>
    <message>
        <source>Disable gRPC header</source>
        <translation>gRPC header ကို ပိတ်ရန်</translation>
    </message>
    <message>
        <source>Disable SSE header</source>
        <translation>SSE header ကို ပိတ်ရန်</translation>
    </message>
    <message>
        <source>Session placement</source>
        <translation>Session နေရာ</translation>
    </message>
    <message>
        <source>Session key</source>
        <translation>Session ကီး</translation>
    </message>
    <message>
        <source>Sequence placement</source>
        <translation>Sequence နေရာ</translation>
    </message>
    <message>
        <source>Sequence key</source>
        <translation>Sequence ကီး</translation>
    </message>
    <message>
        <source>Uplink data placement</source>
        <translation>Uplink ဒေတာ နေရာ</translation>
    </message>
    <message>
        <source>Uplink data key</source>
        <translation>Uplink ဒေတာ ကီး</translation>
    </message>
    <message>
        <source>Uplink chunk size</source>
        <translation>Uplink chunk အရွယ်အစား</translation>
    </message>
    <message>
        <source>scMaxBufferedPosts</source>
        <translation>scMaxBufferedPosts</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, minimum</source>
        <translation>scMaxEachPostBytes၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>scMaxEachPostBytes, maximum</source>
        <translation>scMaxEachPostBytes၊ အများဆုံး</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, minimum</source>
        <translation>scMinPostsIntervalMs၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>scMinPostsIntervalMs, maximum</source>
        <translation>scMinPostsIntervalMs၊ အများဆုံး</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, minimum</source>
        <translation>scStreamUpServerSecs၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>scStreamUpServerSecs, maximum</source>
        <translation>scStreamUpServerSecs၊ အများဆုံး</translation>
    </message>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Multiplexing (xmux)</translation>
    </message>
    <message>
        <source>On</source>
        <translation>ဖွင့်</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>ပိတ်</translation>
    </message>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Padding (xPadding)</translation>
    </message>
    <message>
        <source>Obfuscation on</source>
        <translation>ဖုံးကွယ်ခြင်း ဖွင့်</translation>
    </message>
    <message>
        <source>Obfuscation off</source>
        <translation>ဖုံးကွယ်ခြင်း ပိတ်</translation>
    </message>
    <message>
        <source>TTI</source>
        <translation>TTI</translation>
    </message>
    <message>
        <source>Range 10–100, default %1 ms</source>
        <translation>အပိုင်းအခြား 10–100၊ မူလ %1 ms</translation>
    </message>
    <message>
        <source>Uplink capacity</source>
        <translation>Uplink စွမ်းရည်</translation>
    </message>
    <message>
        <source>≥ 0, default %1 MB/s</source>
        <translation>≥ 0၊ မူလ %1 MB/s</translation>
    </message>
    <message>
        <source>Downlink capacity</source>
        <translation>Downlink စွမ်းရည်</translation>
    </message>
    <message>
        <source>Read buffer size</source>
        <translation>Read buffer အရွယ်အစား</translation>
    </message>
    <message>
        <source>≥ 1, default %1 MB</source>
        <translation>≥ 1၊ မူလ %1 MB</translation>
    </message>
    <message>
        <source>Write buffer size</source>
        <translation>Write buffer အရွယ်အစား</translation>
    </message>
    <message>
        <source>Congestion control</source>
        <translation>Congestion control</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingBytesSettings</name>
    <message>
        <source>Padding bytes</source>
        <translation>Padding bytes</translation>
    </message>
    <message>
        <source>Minimum padding bytes</source>
        <translation>အနည်းဆုံး padding bytes</translation>
    </message>
    <message>
        <source>Maximum padding bytes</source>
        <translation>အများဆုံး padding bytes</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXPaddingSettings</name>
    <message>
        <source>Padding (xPadding)</source>
        <translation>Padding (xPadding)</translation>
    </message>
    <message>
        <source>Padding obfuscation</source>
        <translation>Padding ဖုံးကွယ်ခြင်း</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>ကီး</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>နေရာ</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Padding bytes</source>
        <translation>Padding bytes</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>မူလ</translation>
    </message>
</context>
<context>
    <name>PageProtocolXrayXmuxSettings</name>
    <message>
        <source>Multiplexing (xmux)</source>
        <translation>Multiplexing (xmux)</translation>
    </message>
    <message>
        <source>Multiplexing</source>
        <translation>Multiplexing</translation>
    </message>
    <message>
        <source>maxConcurrency, minimum</source>
        <translation>maxConcurrency၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>maxConcurrency, maximum</source>
        <translation>maxConcurrency၊ အများဆုံး</translation>
    </message>
    <message>
        <source>maxConnections, minimum</source>
        <translation>maxConnections၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>maxConnections, maximum</source>
        <translation>maxConnections၊ အများဆုံး</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, minimum</source>
        <translation>cMaxReuseTimes၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>cMaxReuseTimes, maximum</source>
        <translation>cMaxReuseTimes၊ အများဆုံး</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, minimum</source>
        <translation>hMaxRequestTimes၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>hMaxRequestTimes, maximum</source>
        <translation>hMaxRequestTimes၊ အများဆုံး</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, minimum</source>
        <translation>hMaxReusableSecs၊ အနည်းဆုံး</translation>
    </message>
    <message>
        <source>hMaxReusableSecs, maximum</source>
        <translation>hMaxReusableSecs၊ အများဆုံး</translation>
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
        <translation>အသုံးပြုနေသော ကွန်တိန်နာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>DNS service</source>
        <translation>DNS ဝန်ဆောင်မှု</translation>
    </message>
    <message>
        <source>The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.</source>
        <translation>DNS ဝန်ဆောင်မှုသည် VPN tunnel မှတစ်ဆင့်သာ တုံ့ပြန်သည်- ဤဆာဗာနှင့် ချိတ်ဆက်ထားစဉ် အသုံးပြုပြီး အပြင်ဘက်မှ ဆက်သွယ်၍မရပါ။</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>Remove the DNS service from the server?</source>
        <translation>DNS ဝန်ဆောင်မှုကို ဆာဗာမှ ဖယ်ရှားမလား။</translation>
    </message>
    <message>
        <source>The service will be removed from the server together with its data.</source>
        <translation>ဝန်ဆောင်မှုကို ၎င်း၏ဒေတာနှင့်အတူ ဆာဗာမှ ဖယ်ရှားပါမည်။</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
</context>
<context>
    <name>PageServiceMtProxySettings</name>
    <message>
        <source>MTProxy settings</source>
        <translation>MTProxy ဆက်တင်များ</translation>
    </message>
</context>
<context>
    <name>PageServiceSftpSettings</name>
    <message>
        <source>SFTP settings</source>
        <translation>SFTP ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>အသုံးပြုသူအမည်</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>စကားဝှက်</translation>
    </message>
    <message>
        <source>To mount the server&apos;s folder as a drive on this computer, press &quot;Mount folder&quot;: it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.</source>
        <translation>ဆာဗာ၏ ဖိုင်တွဲကို ဤကွန်ပျူတာတွင် drive အဖြစ် mount လုပ်ရန် &quot;ဖိုင်တွဲကို mount လုပ်ရန်&quot; ကို နှိပ်ပါ- အထက်ပါ တန်ဖိုးများဖြင့် SFTP မှတစ်ဆင့် mount လုပ်ပါမည်။ SFTP ပံ့ပိုးသော ဖိုင်မန်နေဂျာ (ဥပမာ သင့် desktop ၏ ဖိုင်မန်နေဂျာ သို့မဟုတ် SFTP ကလိုင်းယင့်) ဖြင့်လည်း ဤနေရာတွင် ပြထားသော host၊ ပို့တ်၊ အသုံးပြုသူအမည်နှင့် စကားဝှက်ကို သုံး၍ ဖွင့်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Mount folder</source>
        <translation>ဖိုင်တွဲကို mount လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageServiceSocksProxySettings</name>
    <message>
        <source>SOCKS5 proxy settings</source>
        <translation>SOCKS5 ပရောက်စီ ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>အသုံးပြုသူအမည်</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>စကားဝှက်</translation>
    </message>
    <message>
        <source>Change connection settings</source>
        <translation>ချိတ်ဆက်မှု ဆက်တင်များကို ပြောင်းရန်</translation>
    </message>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>ပို့တ်သည် 1 မှ 65535 အတွင်း ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Username cannot be empty</source>
        <translation>အသုံးပြုသူအမည် ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>စကားဝှက် ဗလာမဖြစ်ရပါ</translation>
    </message>
</context>
<context>
    <name>PageServiceTelemtSettings</name>
    <message>
        <source>Telemt settings</source>
        <translation>Telemt ဆက်တင်များ</translation>
    </message>
</context>
<context>
    <name>PageServiceTorWebsiteSettings</name>
    <message>
        <source>Tor website settings</source>
        <translation>Tor ဆိုက် ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Website address</source>
        <translation>ဆိုက်လိပ်စာ</translation>
    </message>
    <message>
        <source>Use Tor Browser to open this address. The site&apos;s files live on your server; the address changes only when the service is installed again.</source>
        <translation>ဤလိပ်စာကို ဖွင့်ရန် Tor Browser ကို သုံးပါ။ ဆိုက်၏ ဖိုင်များသည် သင့်ဆာဗာပေါ်တွင် ရှိပြီး ဝန်ဆောင်မှုကို ပြန်ထည့်သွင်းမှသာ လိပ်စာ ပြောင်းလဲပါမည်။</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>Settings</source>
        <translation>ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>ဆာဗာများ</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>ချိတ်ဆက်မှု</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>အက်ပ်</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>သတင်းနှင့် အသိပေးချက်များ</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>အရန်ကူးယူမှု</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar အကြောင်း</translation>
    </message>
    <message>
        <source>Dev console</source>
        <translation>Developer console</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>အက်ပ်ကို ပိတ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsAbout</name>
    <message>
        <source>Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.</source>
        <translation>Quenvar သည် သင့်ကိုယ်ပိုင်ဆာဗာပေါ်တွင် VPN ကို တည်ဆောက်လည်ပတ်ပေးသည်၊ သို့မဟုတ် VPN ဝန်ဆောင်မှုတစ်ခုနှင့် ချိတ်ဆက်ပေးသည်။</translation>
    </message>
    <message>
        <source>About Quenvar</source>
        <translation>Quenvar အကြောင်း</translation>
    </message>
    <message>
        <source>Instructions, news and answers to frequent questions</source>
        <translation>လမ်းညွှန်ချက်များ၊ သတင်းများနှင့် မေးလေ့ရှိသော မေးခွန်းများ၏ အဖြေများ</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ဝဘ်ဆိုက်</translation>
    </message>
    <message>
        <source>How to set up and use the application</source>
        <translation>အက်ပ်ကို တပ်ဆင်အသုံးပြုပုံ</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>စာရွက်စာတမ်းများ</translation>
    </message>
    <message>
        <source>Software version: %1</source>
        <translation>ဆော့ဖ်ဝဲဗားရှင်း- %1</translation>
    </message>
    <message>
        <source>Developer mode enabled</source>
        <translation>Developer မုဒ် ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>အပ်ဒိတ်များ စစ်ဆေးရန်</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>ကိုယ်ရေးအချက်အလက် မူဝါဒ</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiAvailableCountries</name>
    <message>
        <source>Unable change server location while trying to make an active connection</source>
        <translation>ချိတ်ဆက်ရန် ကြိုးစားနေစဉ် ဆာဗာတည်နေရာကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Unable change server location while there is an active connection</source>
        <translation>ချိတ်ဆက်မှု ရှိနေစဉ် ဆာဗာတည်နေရာကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Location for connection</source>
        <translation>ချိတ်ဆက်မည့် တည်နေရာ</translation>
    </message>
    <message>
        <source>Subscription settings</source>
        <translation>စာရင်းသွင်းမှု ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Subscription expired. Please renew</source>
        <translation>စာရင်းသွင်းမှု သက်တမ်းကုန်သွားပါပြီ။ သက်တမ်းတိုးပါ</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiDevices</name>
    <message>
        <source>Device unlinked</source>
        <translation>စက်ကို ချိတ်ဆက်မှုမှ ဖယ်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Manage connected devices</source>
        <translation>ချိတ်ဆက်ထားသော စက်များကို စီမံရန်</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>အသုံးပြုနေသော စက်များ</translation>
    </message>
    <message>
        <source>Support tag: %1</source>
        <translation>ပံ့ပိုးမှု tag- %1</translation>
    </message>
    <message>
        <source>Last updated: %1</source>
        <translation>နောက်ဆုံး အပ်ဒိတ်- %1</translation>
    </message>
    <message>
        <source>%1 (current device)</source>
        <translation>%1 (လက်ရှိစက်)</translation>
    </message>
    <message>
        <source>Unlink device %1?</source>
        <translation>စက် %1 ကို ဖယ်မလား။</translation>
    </message>
    <message>
        <source>The device will be disconnected from your subscription.</source>
        <translation>စက်ကို သင့်စာရင်းသွင်းမှုမှ ဖြတ်တောက်ပါမည်။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiInstructions</name>
    <message>
        <source>How to connect on another device</source>
        <translation>အခြားစက်တွင် ချိတ်ဆက်နည်း</translation>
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
        <translation>Router များ</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiNativeConfigs</name>
    <message>
        <source>Save config</source>
        <translation>ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Config files (*.conf)</source>
        <translation>ကွန်ဖစ်ဖိုင်များ (*.conf)</translation>
    </message>
    <message>
        <source>Revoke the configuration file for %1?</source>
        <translation>%1 အတွက် ကွန်ဖစ်ဖိုင်ကို ရုပ်သိမ်းမလား။</translation>
    </message>
    <message>
        <source>The file will stop working. Generate a new configuration file to connect again.</source>
        <translation>ဖိုင်သည် အလုပ်မလုပ်တော့ပါ။ ထပ်မံချိတ်ဆက်ရန် ကွန်ဖစ်ဖိုင်အသစ် ထုတ်ပါ။</translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>ကွန်ဖစ်ကို ရုပ်သိမ်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Configuration files for connecting with other VPN applications</source>
        <translation>အခြား VPN အက်ပ်များဖြင့် ချိတ်ဆက်ရန် ကွန်ဖစ်ဖိုင်များ</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>ကွန်ဖစ်ဖိုင်များ</translation>
    </message>
    <message>
        <source>Save the configuration file</source>
        <translation>ကွန်ဖစ်ဖိုင်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Generate a new configuration file</source>
        <translation>ကွန်ဖစ်ဖိုင်အသစ် ထုတ်ရန်</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>ဝင်ခွင့်ရုပ်သိမ်းရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiServerInfo</name>
    <message>
        <source>Device unlinked</source>
        <translation>စက်ကို ချိတ်ဆက်မှုမှ ဖယ်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Subscription Status</source>
        <translation>စာရင်းသွင်းမှု အခြေအနေ</translation>
    </message>
    <message>
        <source>Valid Until</source>
        <translation>သက်တမ်းကုန်ဆုံးရက်</translation>
    </message>
    <message>
        <source>Active Connections</source>
        <translation>လက်ရှိ ချိတ်ဆက်မှုများ</translation>
    </message>
    <message>
        <source>Renew subscription</source>
        <translation>စာရင်းသွင်းမှု သက်တမ်းတိုးရန်</translation>
    </message>
    <message>
        <source>Subscription Key</source>
        <translation>စာရင်းသွင်းမှု ကီး</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>ကွန်ဖစ်ဖိုင်များ</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>အသုံးပြုနေသော စက်များ</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>ပံ့ပိုးမှု</translation>
    </message>
    <message>
        <source>How to connect on another device</source>
        <translation>အခြားစက်တွင် ချိတ်ဆက်နည်း</translation>
    </message>
    <message>
        <source>Reload API config</source>
        <translation>API ကွန်ဖစ်ကို ပြန်ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Reload API config?</source>
        <translation>API ကွန်ဖစ်ကို ပြန်ဖွင့်မလား။</translation>
    </message>
    <message>
        <source>The connection configuration will be fetched from the gateway again.</source>
        <translation>ချိတ်ဆက်မှု ကွန်ဖစ်ကို gateway မှ ထပ်မံ ရယူပါမည်။</translation>
    </message>
    <message>
        <source>Cannot reload API config during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် API ကွန်ဖစ်ကို ပြန်ဖွင့်၍မရပါ</translation>
    </message>
    <message>
        <source>Unlink this device</source>
        <translation>ဤစက်ကို ဖယ်ရန်</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink this device?</source>
        <translation>ဤစက်ကို ဖယ်ရန် သေချာပါသလား။</translation>
    </message>
    <message>
        <source>This will unlink the device from your subscription. You can reconnect it anytime by pressing &quot;Reload API config&quot;.</source>
        <translation>ဤသို့ပြုလုပ်ပါက စက်ကို သင့်စာရင်းသွင်းမှုမှ ဖယ်ပါမည်။ &quot;API ကွန်ဖစ်ကို ပြန်ဖွင့်ရန်&quot; ကို နှိပ်၍ အချိန်မရွေး ပြန်ချိတ်ဆက်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Cannot unlink device during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် စက်ကို ဖယ်၍မရပါ</translation>
    </message>
    <message>
        <source>Remove from application</source>
        <translation>အက်ပ်မှ ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>Remove %1 from the application?</source>
        <translation>%1 ကို အက်ပ်မှ ဖယ်ရှားမလား။</translation>
    </message>
    <message>
        <source>The subscription stays active; the server can be added again later.</source>
        <translation>စာရင်းသွင်းမှုသည် ဆက်လက်အသက်ဝင်နေမည်ဖြစ်ပြီး ဆာဗာကို နောက်မှ ပြန်ထည့်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆာဗာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSubscriptionKey</name>
    <message>
        <source>Subscription Key</source>
        <translation>စာရင်းသွင်းမှု ကီး</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>ကီးကို ကူးယူရန်</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>ကူးယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Save key as a file</source>
        <translation>ကီးကို ဖိုင်အဖြစ် သိမ်းရန်</translation>
    </message>
    <message>
        <source>Config files (*.vpn)</source>
        <translation>ကွန်ဖစ်ဖိုင်များ (*.vpn)</translation>
    </message>
    <message>
        <source>Show key text</source>
        <translation>ကီးစာသားကို ပြရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsApiSupport</name>
    <message>
        <source>Our technical support specialists are ready to help you at any time</source>
        <translation>ကျွန်ုပ်တို့၏ နည်းပညာပံ့ပိုးမှု ကျွမ်းကျင်သူများသည် သင့်ကို အချိန်မရွေး ကူညီရန် အသင့်ရှိပါသည်</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>ပံ့ပိုးမှု</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>အီးမေးလ်</translation>
    </message>
    <message>
        <source>Email Billing &amp; Orders</source>
        <translation>ငွေတောင်းခံမှုနှင့် မှာယူမှုများအတွက် အီးမေးလ်</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ဝဘ်ဆိုက်</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>ပံ့ပိုးမှု tag</translation>
    </message>
</context>
<context>
    <name>PageSettingsAppSplitTunneling</name>
    <message>
        <source>Open executable file</source>
        <translation>executable ဖိုင်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Executable files (*)</source>
        <translation>executable ဖိုင်များ (*)</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် လမ်းကြောင်းခွဲခြင်း ဆက်တင်များကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>အက်ပ်အလိုက် လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Only the listed applications go through the VPN</source>
        <translation>စာရင်းပါ အက်ပ်များသာ VPN မှတစ်ဆင့် သွားသည်</translation>
    </message>
    <message>
        <source>The listed applications go around the VPN</source>
        <translation>စာရင်းပါ အက်ပ်များသည် VPN ကို ရှောင်သွားသည်</translation>
    </message>
    <message>
        <source>Add application</source>
        <translation>အက်ပ် ထည့်ရန်</translation>
    </message>
    <message>
        <source>Choose from installed applications</source>
        <translation>ထည့်သွင်းထားသော အက်ပ်များမှ ရွေးရန်</translation>
    </message>
    <message>
        <source>Installed applications</source>
        <translation>ထည့်သွင်းထားသော အက်ပ်များ</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>ရွေးထားသည်များကို ထည့်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsApplication</name>
    <message>
        <source>Cannot reset settings during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆက်တင်များကို ပြန်လည်သတ်မှတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>အက်ပ်</translation>
    </message>
    <message>
        <source>The application window may be captured in screenshots and screen recordings</source>
        <translation>အက်ပ်ဝင်းဒိုးကို screenshot နှင့် စခရင်ရိုက်ကူးမှုများတွင် ဖမ်းယူနိုင်သည်</translation>
    </message>
    <message>
        <source>Allow application screenshots</source>
        <translation>အက်ပ်၏ screenshot များကို ခွင့်ပြုရန်</translation>
    </message>
    <message>
        <source>Mark the settings tab when there is unread news</source>
        <translation>မဖတ်ရသေးသော သတင်းရှိပါက ဆက်တင်တဘ်ကို အမှတ်အသားပြရန်</translation>
    </message>
    <message>
        <source>Enable notifications</source>
        <translation>အသိပေးချက်များကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Launch the application every time the device starts</source>
        <translation>စက်စတင်တိုင်း အက်ပ်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Auto start</source>
        <translation>အလိုအလျောက် စတင်ရန်</translation>
    </message>
    <message>
        <source>Connect to VPN on application start</source>
        <translation>အက်ပ်စတင်ချိန်တွင် VPN သို့ ချိတ်ဆက်ရန်</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>အလိုအလျောက် ချိတ်ဆက်ရန်</translation>
    </message>
    <message>
        <source>Launch the application minimized</source>
        <translation>အက်ပ်ကို ချုံ့ထားသည့်အနေဖြင့် ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>ချုံ့ထား၍ စတင်ရန်</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>ဘာသာစကား</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>ဖွင့်ထားသည်</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>ပိတ်ထားသည်</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>မှတ်တမ်းတင်ခြင်း</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application</source>
        <translation>ဆက်တင်များကို ပြန်လည်သတ်မှတ်ပြီး အက်ပ်မှ ဒေတာအားလုံးကို ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>All settings will be reset to default. All installed services will still remain on the server.</source>
        <translation>ဆက်တင်အားလုံးကို မူလအတိုင်း ပြန်ထားပါမည်။ ထည့်သွင်းထားသော ဝန်ဆောင်မှုအားလုံးသည် ဆာဗာပေါ်တွင် ဆက်ရှိနေပါမည်။</translation>
    </message>
    <message>
        <source>Reset settings and remove all data from the application?</source>
        <translation>ဆက်တင်များကို ပြန်လည်သတ်မှတ်ပြီး အက်ပ်မှ ဒေတာအားလုံးကို ဖယ်ရှားမလား။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsBackup</name>
    <message>
        <source>Save backup file</source>
        <translation>အရန်ဖိုင်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Backup files (*.backup)</source>
        <translation>အရန်ဖိုင်များ (*.backup)</translation>
    </message>
    <message>
        <source>The backup holds your servers, their keys and the application settings. Keep the file in a safe place.</source>
        <translation>အရန်ဖိုင်တွင် သင့်ဆာဗာများ၊ ၎င်းတို့၏ ကီးများနှင့် အက်ပ်ဆက်တင်များ ပါဝင်သည်။ ဖိုင်ကို လုံခြုံသောနေရာတွင် ထားပါ။</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>အရန်ကူးယူမှု</translation>
    </message>
    <message>
        <source>Back up your configuration</source>
        <translation>သင့်ကွန်ဖစ်ကို အရန်ကူးယူပါ</translation>
    </message>
    <message>
        <source>You can save your settings to a backup file to restore them the next time you install the application.</source>
        <translation>နောက်တစ်ကြိမ် အက်ပ်ထည့်သွင်းသည့်အခါ ပြန်ယူနိုင်ရန် သင့်ဆက်တင်များကို အရန်ဖိုင်တွင် သိမ်းနိုင်သည်။</translation>
    </message>
    <message>
        <source>Make a backup</source>
        <translation>အရန်ကူးယူရန်</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>အရန်ဖိုင်မှ ပြန်ယူရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsConnection</name>
    <message>
        <source>Connection</source>
        <translation>ချိတ်ဆက်မှု</translation>
    </message>
    <message>
        <source>When the DNS service is installed on the server, the connection resolves names through it</source>
        <translation>ဆာဗာတွင် DNS ဝန်ဆောင်မှု ထည့်သွင်းထားပါက ချိတ်ဆက်မှုသည် ၎င်းမှတစ်ဆင့် အမည်များကို ဖြေရှင်းသည်</translation>
    </message>
    <message>
        <source>Use the server&apos;s DNS</source>
        <translation>ဆာဗာ၏ DNS ကို သုံးရန်</translation>
    </message>
    <message>
        <source>Used when the server&apos;s DNS is off or not installed</source>
        <translation>ဆာဗာ၏ DNS ပိတ်ထားလျှင် သို့မဟုတ် မထည့်သွင်းထားလျှင် အသုံးပြုသည်</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS ဆာဗာများ</translation>
    </message>
    <message>
        <source>Choose the sites that go through the VPN or around it</source>
        <translation>VPN မှတစ်ဆင့် သွားမည့် သို့မဟုတ် ရှောင်သွားမည့် ဆိုက်များကို ရွေးပါ</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>ဆိုက်အလိုက် လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Choose the applications that go through the VPN or around it</source>
        <translation>VPN မှတစ်ဆင့် သွားမည့် သို့မဟုတ် ရှောင်သွားမည့် အက်ပ်များကို ရွေးပါ</translation>
    </message>
    <message>
        <source>App-based split tunneling</source>
        <translation>အက်ပ်အလိုက် လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Blocks the internet when the VPN connection drops</source>
        <translation>VPN ချိတ်ဆက်မှု ပြတ်သွားသည့်အခါ အင်တာနက်ကို ပိတ်ဆို့သည်</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>အရေးပေါ်ဖြတ်တောက်ခလုတ်</translation>
    </message>
</context>
<context>
    <name>PageSettingsDns</name>
    <message>
        <source>Settings saved</source>
        <translation>ဆက်တင်များ သိမ်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Default server does not support custom DNS</source>
        <translation>မူလဆာဗာသည် စိတ်ကြိုက် DNS ကို မပံ့ပိုးပါ</translation>
    </message>
    <message>
        <source>If the server&apos;s DNS is off or not installed, the connection uses these DNS servers</source>
        <translation>ဆာဗာ၏ DNS ပိတ်ထားလျှင် သို့မဟုတ် မထည့်သွင်းထားလျှင် ချိတ်ဆက်မှုသည် ဤ DNS ဆာဗာများကို သုံးသည်</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>DNS ဆာဗာများ</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>ပင်မ DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>အရန် DNS</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>မူလအတိုင်း ပြန်ထားရန်</translation>
    </message>
    <message>
        <source>Settings have been reset</source>
        <translation>ဆက်တင်များကို ပြန်လည်သတ်မှတ်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitch</name>
    <message>
        <source>KillSwitch settings cannot be changed during an active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် အရေးပေါ်ဖြတ်တောက်ခလုတ် ဆက်တင်များကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected</source>
        <translation>VPN ချိတ်ဆက်မှု ပြတ်သွားသည့်အခါ စက်မှ မည်သည့်အရာမျှ အကာအကွယ်မဲ့ ထွက်မသွားစေရန် အင်တာနက်အသွားအလာ အားလုံးကို ပိတ်ဆို့သည်</translation>
    </message>
    <message>
        <source>KillSwitch</source>
        <translation>အရေးပေါ်ဖြတ်တောက်ခလုတ်</translation>
    </message>
    <message>
        <source>Enable KillSwitch</source>
        <translation>အရေးပေါ်ဖြတ်တောက်ခလုတ် ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Internet access stays blocked even while the VPN is switched off on purpose</source>
        <translation>VPN ကို ရည်ရွယ်ချက်ရှိရှိ ပိတ်ထားချိန်တွင်ပင် အင်တာနက်ကို ပိတ်ဆို့ထားသည်</translation>
    </message>
    <message>
        <source>Strict mode</source>
        <translation>တင်းကျပ်သောမုဒ်</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>အရေးပေါ်ဖြတ်တောက်ခလုတ် အလုပ်လုပ်နေစဉ် ဤနေရာတွင် စာရင်းပါ DNS ဆာဗာများကို ဆက်လက်အသုံးပြုနိုင်မည်</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS ခြွင်းချက်များ</translation>
    </message>
</context>
<context>
    <name>PageSettingsKillSwitchExceptions</name>
    <message>
        <source>Open address file</source>
        <translation>လိပ်စာဖိုင်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Address files (*.json)</source>
        <translation>လိပ်စာဖိုင်များ (*.json)</translation>
    </message>
    <message>
        <source>Save addresses</source>
        <translation>လိပ်စာများကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>DNS servers listed here will remain accessible when KillSwitch is active</source>
        <translation>အရေးပေါ်ဖြတ်တောက်ခလုတ် အလုပ်လုပ်နေစဉ် ဤနေရာတွင် စာရင်းပါ DNS ဆာဗာများကို ဆက်လက်အသုံးပြုနိုင်မည်</translation>
    </message>
    <message>
        <source>DNS Exceptions</source>
        <translation>DNS ခြွင်းချက်များ</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>IPv4 လိပ်စာ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>ထည့်ရန်</translation>
    </message>
    <message>
        <source>Import / Export addresses</source>
        <translation>လိပ်စာများ တင်သွင်း / ထုတ်ယူရန်</translation>
    </message>
    <message>
        <source>Save address list</source>
        <translation>လိပ်စာစာရင်းကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>တင်သွင်းရန်</translation>
    </message>
    <message>
        <source>The addresses of the file can replace the list or be added to it.</source>
        <translation>ဖိုင်ထဲရှိ လိပ်စာများဖြင့် စာရင်းကို အစားထိုးနိုင်သည် သို့မဟုတ် စာရင်းထဲသို့ ထပ်ထည့်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Import addresses</source>
        <translation>လိပ်စာများကို တင်သွင်းရန်</translation>
    </message>
    <message>
        <source>Add imported addresses to existing ones</source>
        <translation>တင်သွင်းသော လိပ်စာများကို ရှိပြီးသားများထဲ ထပ်ထည့်ရန်</translation>
    </message>
    <message>
        <source>Replace address list</source>
        <translation>လိပ်စာစာရင်းကို အစားထိုးရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsLogging</name>
    <message>
        <source>Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.</source>
        <translation>မှတ်တမ်းများသည် ပြဿနာ၏ အကြောင်းရင်းကို ရှာဖွေရာတွင် ကူညီသည်။ ၁၄ ရက်အကြာတွင် အလိုအလျောက် ပိတ်သွားပြီး မှတ်တမ်းဖိုင်များကို ဖျက်ပါမည်။</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>မှတ်တမ်းတင်ခြင်း</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>မှတ်တမ်းများကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Client logs</source>
        <translation>ကလိုင်းယင့် မှတ်တမ်းများ</translation>
    </message>
    <message>
        <source>Open logs folder</source>
        <translation>မှတ်တမ်းဖိုင်တွဲကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>မှတ်တမ်းများကို ထုတ်ယူရန်</translation>
    </message>
    <message>
        <source>Service logs</source>
        <translation>ဝန်ဆောင်မှု မှတ်တမ်းများ</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>မှတ်တမ်းများကို ရှင်းရန်</translation>
    </message>
    <message>
        <source>The log files of the application and of the service will be deleted.</source>
        <translation>အက်ပ်နှင့် ဝန်ဆောင်မှု၏ မှတ်တမ်းဖိုင်များကို ဖျက်ပါမည်။</translation>
    </message>
    <message>
        <source>Clear logs?</source>
        <translation>မှတ်တမ်းများကို ရှင်းမလား။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Logs have been cleaned up</source>
        <translation>မှတ်တမ်းများကို ရှင်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsDetail</name>
    <message>
        <source>Update</source>
        <translation>အပ်ဒိတ်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>ကျော်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsNewsNotifications</name>
    <message>
        <source>No news yet</source>
        <translation>သတင်း မရှိသေးပါ</translation>
    </message>
    <message>
        <source>News &amp; Notifications</source>
        <translation>သတင်းနှင့် အသိပေးချက်များ</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerData</name>
    <message>
        <source>All installed containers have been added to the application</source>
        <translation>ထည့်သွင်းထားသော ကွန်တိန်နာအားလုံးကို အက်ပ်ထဲသို့ ထည့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>No new installed containers found</source>
        <translation>ထည့်သွင်းထားသော ကွန်တိန်နာအသစ် မတွေ့ပါ</translation>
    </message>
    <message>
        <source>Add to the application the services already installed on the server</source>
        <translation>ဆာဗာတွင် ထည့်သွင်းပြီးသား ဝန်ဆောင်မှုများကို အက်ပ်ထဲသို့ ထည့်ရန်</translation>
    </message>
    <message>
        <source>Check the server for previously installed services</source>
        <translation>ယခင်က ထည့်သွင်းထားသော ဝန်ဆောင်မှုများအတွက် ဆာဗာကို စစ်ဆေးရန်</translation>
    </message>
    <message>
        <source>Reboot server</source>
        <translation>ဆာဗာကို ပြန်စရန်</translation>
    </message>
    <message>
        <source>Cannot reboot server during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆာဗာကို ပြန်စ၍မရပါ</translation>
    </message>
    <message>
        <source>Do you want to reboot the server?</source>
        <translation>ဆာဗာကို ပြန်စလိုပါသလား။</translation>
    </message>
    <message>
        <source>The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?</source>
        <translation>ပြန်စခြင်းသည် စက္ကန့် ၃၀ ခန့် ကြာနိုင်သည်။ ဆက်လုပ်ရန် သေချာပါသလား။</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆာဗာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>Clear server from Quenvar software</source>
        <translation>ဆာဗာမှ Quenvar ဆော့ဖ်ဝဲကို ရှင်းလင်းရန်</translation>
    </message>
    <message>
        <source>Do you want to clear server from Quenvar software?</source>
        <translation>ဆာဗာမှ Quenvar ဆော့ဖ်ဝဲကို ရှင်းလင်းလိုပါသလား။</translation>
    </message>
    <message>
        <source>All users whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>သင် ချိတ်ဆက်မှု မျှဝေထားသော အသုံးပြုသူအားလုံး ၎င်းနှင့် ချိတ်ဆက်နိုင်တော့မည် မဟုတ်ပါ။</translation>
    </message>
    <message>
        <source>Reset API config</source>
        <translation>API ကွန်ဖစ်ကို ပြန်လည်သတ်မှတ်ရန်</translation>
    </message>
    <message>
        <source>Cannot reset API config during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် API ကွန်ဖစ်ကို ပြန်လည်သတ်မှတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Do you want to reset API config?</source>
        <translation>API ကွန်ဖစ်ကို ပြန်လည်သတ်မှတ်လိုပါသလား။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerInfo</name>
    <message>
        <source>Rename</source>
        <translation>အမည်ပြောင်းရန်</translation>
    </message>
    <message>
        <source>Protocols</source>
        <translation>ပရိုတိုကောများ</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>ဝန်ဆောင်မှုများ</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>စီမံခန့်ခွဲမှု</translation>
    </message>
    <message>
        <source>Server name cannot be empty</source>
        <translation>ဆာဗာအမည် ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>ဆာဗာအမည်</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocol</name>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>ဤပရိုတိုကောကို မပံ့ပိုးတော့ပါ။</translation>
    </message>
    <message>
        <source>Server settings</source>
        <translation>ဆာဗာဆက်တင်များ</translation>
    </message>
    <message>
        <source>Settings for this device</source>
        <translation>ဤစက်အတွက် ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Show connection options</source>
        <translation>ချိတ်ဆက်မှု ရွေးချယ်စရာများကို ပြရန်</translation>
    </message>
    <message>
        <source>Clear %1 profile</source>
        <translation>%1 ပရိုဖိုင်ကို ရှင်းလင်းရန်</translation>
    </message>
    <message>
        <source>Unable to clear %1 profile while there is an active connection</source>
        <translation>ချိတ်ဆက်မှု ရှိနေစဉ် %1 ပရိုဖိုင်ကို ရှင်းလင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Clear %1 profile?</source>
        <translation>%1 ပရိုဖိုင်ကို ရှင်းလင်းမလား။</translation>
    </message>
    <message>
        <source>The connection configuration will be deleted for this device only</source>
        <translation>ချိတ်ဆက်မှု ကွန်ဖစ်ကို ဤစက်အတွက်သာ ဖျက်ပါမည်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerProtocols</name>
    <message>
        <source>Not installed</source>
        <translation>မထည့်သွင်းရသေးပါ</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>ဤပရိုတိုကောကို မပံ့ပိုးတော့ပါ။</translation>
    </message>
</context>
<context>
    <name>PageSettingsServerServices</name>
    <message>
        <source>Not installed</source>
        <translation>မထည့်သွင်းရသေးပါ</translation>
    </message>
</context>
<context>
    <name>PageSettingsServersList</name>
    <message>
        <source>Servers</source>
        <translation>ဆာဗာများ</translation>
    </message>
</context>
<context>
    <name>PageSettingsSplitTunneling</name>
    <message>
        <source>Open sites file</source>
        <translation>ဆိုက်ဖိုင်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Sites files (*.json)</source>
        <translation>ဆိုက်ဖိုင်များ (*.json)</translation>
    </message>
    <message>
        <source>Save sites</source>
        <translation>ဆိုက်များကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Cannot change split tunneling settings during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် လမ်းကြောင်းခွဲခြင်း ဆက်တင်များကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Default server does not support split tunneling function</source>
        <translation>မူလဆာဗာသည် လမ်းကြောင်းခွဲခြင်း လုပ်ဆောင်ချက်ကို မပံ့ပိုးပါ</translation>
    </message>
    <message>
        <source>Site-based split tunneling</source>
        <translation>ဆိုက်အလိုက် လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Split tunneling</source>
        <translation>လမ်းကြောင်းခွဲခြင်း</translation>
    </message>
    <message>
        <source>Only the listed sites go through the VPN</source>
        <translation>စာရင်းပါ ဆိုက်များသာ VPN မှတစ်ဆင့် သွားသည်</translation>
    </message>
    <message>
        <source>The listed sites go around the VPN</source>
        <translation>စာရင်းပါ ဆိုက်များသည် VPN ကို ရှောင်သွားသည်</translation>
    </message>
    <message>
        <source>Site or IP</source>
        <translation>ဆိုက် သို့မဟုတ် IP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>ထည့်ရန်</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>တင်သွင်းရန်</translation>
    </message>
    <message>
        <source>Save site list</source>
        <translation>ဆိုက်စာရင်းကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Clear site list</source>
        <translation>ဆိုက်စာရင်းကို ရှင်းရန်</translation>
    </message>
    <message>
        <source>The sites of the file can replace the list or be added to it.</source>
        <translation>ဖိုင်ထဲရှိ ဆိုက်များဖြင့် စာရင်းကို အစားထိုးနိုင်သည် သို့မဟုတ် စာရင်းထဲသို့ ထပ်ထည့်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Import sites</source>
        <translation>ဆိုက်များကို တင်သွင်းရန်</translation>
    </message>
    <message>
        <source>Add imported sites to existing ones</source>
        <translation>တင်သွင်းသော ဆိုက်များကို ရှိပြီးသားများထဲ ထပ်ထည့်ရန်</translation>
    </message>
    <message>
        <source>Replace site list</source>
        <translation>ဆိုက်စာရင်းကို အစားထိုးရန်</translation>
    </message>
    <message>
        <source>Clear site list?</source>
        <translation>ဆိုက်စာရင်းကို ရှင်းမလား။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Remove %1 from the site list?</source>
        <translation>%1 ကို ဆိုက်စာရင်းမှ ဖယ်ရှားမလား။</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>ဖယ်ရှားရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiFreeInfo</name>
    <message>
        <source>Free features</source>
        <translation>အခမဲ့ လုပ်ဆောင်ချက်များ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiPremiumInfo</name>
    <message>
        <source>Recommended</source>
        <translation>အကြံပြုထားသည်</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Subscribe — %1 for %2</source>
        <translation>စာရင်းသွင်းရန် — %2 အတွက် %1</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiServicesList</name>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro မှ VPN</translation>
    </message>
    <message>
        <source>No services are available right now. Try again later.</source>
        <translation>ယခု အသုံးပြုနိုင်သော ဝန်ဆောင်မှု မရှိပါ။ နောက်မှ ထပ်ကြိုးစားပါ။</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardApiTrialEmail</name>
    <message>
        <source>Enter a valid email address</source>
        <translation>မှန်ကန်သော အီးမေးလ်လိပ်စာ ထည့်ပါ</translation>
    </message>
    <message>
        <source>The trial&apos;s details are sent to this address.</source>
        <translation>အစမ်းသုံးကာလ၏ အသေးစိတ်ကို ဤလိပ်စာသို့ ပို့ပေးပါမည်။</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>အကောင့် ဖန်တီးရန်</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>အီးမေးလ်</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardConfigSource</name>
    <message>
        <source>Connection</source>
        <translation>ချိတ်ဆက်မှု</translation>
    </message>
    <message>
        <source>Open config file</source>
        <translation>ကွန်ဖစ်ဖိုင်ကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Config files (*.vpn *.ovpn *.conf *.json)</source>
        <translation>ကွန်ဖစ်ဖိုင်များ (*.vpn *.ovpn *.conf *.json)</translation>
    </message>
    <message>
        <source>Insert key</source>
        <translation>ကီးကို ကူးထည့်ရန်</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>ကူးထည့်ရန်</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>အခြား ချိတ်ဆက်နည်းများ</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>ချိတ်ဆက်မှု ကီး</translation>
    </message>
    <message>
        <source>File with connection settings</source>
        <translation>ချိတ်ဆက်မှု ဆက်တင်ပါဝင်သော ဖိုင်</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR ကုဒ်</translation>
    </message>
    <message>
        <source>Install the services on your own server over SSH</source>
        <translation>SSH မှတစ်ဆင့် သင့်ကိုယ်ပိုင်ဆာဗာပေါ်တွင် ဝန်ဆောင်မှုများ ထည့်သွင်းပါ</translation>
    </message>
    <message>
        <source>Self-hosted VPN</source>
        <translation>ကိုယ်ပိုင်ဆာဗာ VPN</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>အရန်ဖိုင်မှ ပြန်ယူရန်</translation>
    </message>
    <message>
        <source>Enable logs</source>
        <translation>မှတ်တမ်းများကို ဖွင့်ရန်</translation>
    </message>
    <message>
        <source>Export client logs</source>
        <translation>ကလိုင်းယင့် မှတ်တမ်းများကို ထုတ်ယူရန်</translation>
    </message>
    <message>
        <source>Support tag</source>
        <translation>ပံ့ပိုးမှု tag</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>ကူးယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Pay for a VPN subscription with Kestrune and get a connection key to insert here.</source>
        <translation>Kestrune မှတစ်ဆင့် VPN စာရင်းသွင်းမှုအတွက် ငွေပေးချေပြီး ဤနေရာတွင် ကူးထည့်ရန် ချိတ်ဆက်မှုကီး ရယူပါ။</translation>
    </message>
    <message>
        <source>Opens the Kestrune web site</source>
        <translation>Kestrune ဝဘ်ဆိုက်ကို ဖွင့်သည်</translation>
    </message>
    <message>
        <source>Ready-made connections from Tessaro</source>
        <translation>Tessaro ၏ အသင့်သုံး ချိတ်ဆက်မှုများ</translation>
    </message>
    <message>
        <source>VPN by Tessaro</source>
        <translation>Tessaro မှ VPN</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardCredentials</name>
    <message>
        <source>Ip address cannot be empty</source>
        <translation>IP လိပ်စာ ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Enter the address in the format 255.255.255.255:88</source>
        <translation>လိပ်စာကို 255.255.255.255:88 ပုံစံဖြင့် ထည့်ပါ</translation>
    </message>
    <message>
        <source>Login cannot be empty</source>
        <translation>Login ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Password/private key cannot be empty</source>
        <translation>စကားဝှက်/private key ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Configure your server</source>
        <translation>သင့်ဆာဗာကို ပြင်ဆင်သတ်မှတ်ပါ</translation>
    </message>
    <message>
        <source>Server IP address [:port]</source>
        <translation>ဆာဗာ IP လိပ်စာ [:ပို့တ်]</translation>
    </message>
    <message>
        <source>SSH Username</source>
        <translation>SSH အသုံးပြုသူအမည်</translation>
    </message>
    <message>
        <source>Password or SSH private key</source>
        <translation>စကားဝှက် သို့မဟုတ် SSH private key</translation>
    </message>
    <message>
        <source>A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.</source>
        <translation>Private key ကို BEGIN စာကြောင်းမှ END စာကြောင်းအထိ အပြည့်အစုံ ကူးထည့်ရသည်။ passphrase ဖြင့် ကာကွယ်ထားသော ကီးသည် ချိတ်ဆက်မှုကို စစ်ဆေးချိန်တွင် passphrase ကို တောင်းပါမည်။</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardEasy</name>
    <message>
        <source>Choose Installation Type</source>
        <translation>ထည့်သွင်းမှု အမျိုးအစား ရွေးပါ</translation>
    </message>
    <message>
        <source>Choose a VPN protocol</source>
        <translation>VPN ပရိုတိုကော ရွေးပါ</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>ကိုယ်တိုင်</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>တပ်ဆင်မှုကို ကျော်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardInstalling</name>
    <message>
        <source>The server has already been added to the application</source>
        <translation>ဤဆာဗာကို အက်ပ်ထဲသို့ ထည့်ပြီးသားဖြစ်သည်</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>ထည့်သွင်းနေသည်</translation>
    </message>
    <message>
        <source>The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.</source>
        <translation>ဆာဗာသည် အခြားဆော့ဖ်ဝဲတစ်ခုက package များ ထည့်သွင်းနေ၍ အလုပ်များနေသည်။ ထည့်သွင်းမှုသည် ၎င်းပြီးဆုံးသည်အထိ စောင့်ပါမည်၊ သင် ပယ်ဖျက်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Usually it takes no more than 5 minutes</source>
        <translation>များသောအားဖြင့် ၅ မိနစ်ထက် မကြာပါ</translation>
    </message>
    <message>
        <source>Cancel installation</source>
        <translation>ထည့်သွင်းမှုကို ပယ်ဖျက်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocolSettings</name>
    <message>
        <source>The port must be in the range of 1 to 65535</source>
        <translation>ပို့တ်သည် 1 မှ 65535 အတွင်း ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>%1 ကို ထည့်သွင်းနေသည်</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>ကွန်ရက်ပရိုတိုကော</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ပို့တ်</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>ပို့တ်များ</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>ထည့်သွင်းရန်</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>ဤပရိုတိုကောကို မပံ့ပိုးတော့ပါ။</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardProtocols</name>
    <message>
        <source>Choose the protocol to install on the server</source>
        <translation>ဆာဗာပေါ်တွင် ထည့်သွင်းမည့် ပရိုတိုကောကို ရွေးပါ</translation>
    </message>
    <message>
        <source>VPN protocol</source>
        <translation>VPN ပရိုတိုကော</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardQrReader</name>
    <message>
        <source>QR code</source>
        <translation>QR ကုဒ်</translation>
    </message>
    <message>
        <source>No camera is available on this device. Paste the connection key or open the file with connection settings instead.</source>
        <translation>ဤစက်တွင် ကင်မရာ မရှိပါ။ ၎င်းအစား ချိတ်ဆက်မှုကီးကို ကူးထည့်ပါ သို့မဟုတ် ချိတ်ဆက်မှု ဆက်တင်ပါဝင်သော ဖိုင်ကို ဖွင့်ပါ။</translation>
    </message>
    <message>
        <source>Other connection options</source>
        <translation>အခြား ချိတ်ဆက်နည်းများ</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardStart</name>
    <message>
        <source>Let&apos;s get started</source>
        <translation>စတင်ကြစို့</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardTextKey</name>
    <message>
        <source>A line that starts with vpn://...</source>
        <translation>vpn://... ဖြင့် စသော စာကြောင်း</translation>
    </message>
    <message>
        <source>Connection key</source>
        <translation>ချိတ်ဆက်မှု ကီး</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>ကီး</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
</context>
<context>
    <name>PageSetupWizardViewConfig</name>
    <message>
        <source>New connection</source>
        <translation>ချိတ်ဆက်မှုအသစ်</translation>
    </message>
    <message>
        <source>Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.</source>
        <translation>ယုံကြည်ရသော ရင်းမြစ်များမှ ချိတ်ဆက်မှုကုဒ်များကိုသာ သုံးပါ။ အများသုံး ရင်းမြစ်များမှ ကုဒ်များသည် သင့်ဒေတာကို ကြားဖြတ်ယူရန် ဖန်တီးထားခြင်း ဖြစ်နိုင်သည်။</translation>
    </message>
    <message>
        <source>Turn into a TessaroWG connection</source>
        <translation>TessaroWG ချိတ်ဆက်မှုအဖြစ် ပြောင်းရန်</translation>
    </message>
    <message>
        <source>Collapse content</source>
        <translation>အကြောင်းအရာကို ခေါက်ရန်</translation>
    </message>
    <message>
        <source>Show content</source>
        <translation>အကြောင်းအရာကို ပြရန်</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>ချိတ်ဆက်ရန်</translation>
    </message>
</context>
<context>
    <name>PageShare</name>
    <message>
        <source>Share</source>
        <translation>မျှဝေရန်</translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Save OpenVPN config</source>
        <translation>OpenVPN ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Save WireGuard config</source>
        <translation>WireGuard ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Save TessaroWG config</source>
        <translation>TessaroWG ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Save XRay config</source>
        <translation>XRay ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Connection to </source>
        <translation>ချိတ်ဆက်မှု- </translation>
    </message>
    <message>
        <source>File with connection settings to </source>
        <translation>ချိတ်ဆက်မှု ဆက်တင်ဖိုင်- </translation>
    </message>
    <message>
        <source>Config revoked</source>
        <translation>ကွန်ဖစ်ကို ရုပ်သိမ်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>ချိတ်ဆက်မှု</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>အသုံးပြုသူများ</translation>
    </message>
    <message>
        <source>User name cannot be empty</source>
        <translation>အသုံးပြုသူအမည် ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>အသုံးပြုသူအမည်</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>ကလိုင်းယင့်အသစ်</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>ဆာဗာ</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>ပရိုတိုကော</translation>
    </message>
    <message>
        <source>Connection format</source>
        <translation>ချိတ်ဆက်မှု ပုံစံ</translation>
    </message>
    <message>
        <source>Quenvar connection key</source>
        <translation>Quenvar ချိတ်ဆက်မှုကီး</translation>
    </message>
    <message>
        <source>OpenVPN native format</source>
        <translation>OpenVPN မူရင်းပုံစံ</translation>
    </message>
    <message>
        <source>WireGuard native format</source>
        <translation>WireGuard မူရင်းပုံစံ</translation>
    </message>
    <message>
        <source>TessaroWG native format</source>
        <translation>TessaroWG မူရင်းပုံစံ</translation>
    </message>
    <message>
        <source>XRay native format</source>
        <translation>XRay မူရင်းပုံစံ</translation>
    </message>
    <message>
        <source>Use for your own devices, or share with those you trust to manage the server.</source>
        <translation>သင့်ကိုယ်ပိုင်စက်များအတွက် သုံးပါ သို့မဟုတ် ဆာဗာကို စီမံရန် သင်ယုံကြည်သူများနှင့် မျှဝေပါ။</translation>
    </message>
    <message>
        <source>Share full access to the server and VPN</source>
        <translation>ဆာဗာနှင့် VPN သို့ အပြည့်အဝ ဝင်ရောက်ခွင့်ကို မျှဝေရန်</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>ရှာဖွေရန်</translation>
    </message>
    <message>
        <source>Creation date: %1</source>
        <translation>ဖန်တီးသည့်ရက်စွဲ- %1</translation>
    </message>
    <message>
        <source>Revoke the config for a user - %1?</source>
        <translation>အသုံးပြုသူ - %1 ၏ ကွန်ဖစ်ကို ရုပ်သိမ်းမလား။</translation>
    </message>
    <message>
        <source>The user will no longer be able to connect to your server.</source>
        <translation>အသုံးပြုသူသည် သင့်ဆာဗာနှင့် ချိတ်ဆက်နိုင်တော့မည် မဟုတ်ပါ။</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>No server can be shared. Add a server of your own to share connections to it.</source>
        <translation>မျှဝေနိုင်သော ဆာဗာ မရှိပါ။ ချိတ်ဆက်မှုများ မျှဝေရန် သင့်ကိုယ်ပိုင် ဆာဗာကို ထည့်ပါ။</translation>
    </message>
    <message>
        <source>No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.</source>
        <translation>ဤဆာဗာပေါ်တွင် မျှဝေနိုင်သော ပရိုတိုကော မရှိပါ။ ချိတ်ဆက်မှုများ မျှဝေရန် ဆာဗာပေါ်တွင် VPN ပရိုတိုကော တစ်ခု ထည့်သွင်းပါ။</translation>
    </message>
</context>
<context>
    <name>PageShareConnection</name>
    <message>
        <source>Config files (*%1)</source>
        <translation>ကွန်ဖစ်ဖိုင်များ (*%1)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>ကူးယူရန်</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>ကူးယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Copy config string</source>
        <translation>ကွန်ဖစ်စာသားကို ကူးယူရန်</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>ဖိုင်အဖြစ် သိမ်းရန်</translation>
    </message>
    <message>
        <source>Show connection settings</source>
        <translation>ချိတ်ဆက်မှု ဆက်တင်များကို ပြရန်</translation>
    </message>
    <message>
        <source>To read the QR code in the Quenvar app, open the &quot;+&quot; tab and choose &quot;QR code&quot;</source>
        <translation>Quenvar အက်ပ်တွင် QR ကုဒ်ကို ဖတ်ရန် &quot;+&quot; တဘ်ကို ဖွင့်ပြီး &quot;QR ကုဒ်&quot; ကို ရွေးပါ</translation>
    </message>
</context>
<context>
    <name>PageShareFullAccess</name>
    <message>
        <source>Quenvar full access to </source>
        <translation>Quenvar အပြည့်အဝ ဝင်ရောက်ခွင့်- </translation>
    </message>
    <message>
        <source>File with full access settings to </source>
        <translation>အပြည့်အဝ ဝင်ရောက်ခွင့် ဆက်တင်ဖိုင်- </translation>
    </message>
    <message>
        <source>Save Quenvar config</source>
        <translation>Quenvar ကွန်ဖစ်ကို သိမ်းရန်</translation>
    </message>
    <message>
        <source>Full access to the server and VPN</source>
        <translation>ဆာဗာနှင့် VPN သို့ အပြည့်အဝ ဝင်ရောက်ခွင့်</translation>
    </message>
    <message>
        <source>We recommend that you use full access to the server only for your own additional devices.
If you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.</source>
        <translation>ဆာဗာသို့ အပြည့်အဝ ဝင်ရောက်ခွင့်ကို သင့်ကိုယ်ပိုင် နောက်ထပ်စက်များအတွက်သာ သုံးရန် အကြံပြုပါသည်။
အခြားသူများနှင့် အပြည့်အဝ ဝင်ရောက်ခွင့် မျှဝေပါက ၎င်းတို့သည် ဆာဗာပေါ်ရှိ ပရိုတိုကောနှင့် ဝန်ဆောင်မှုများကို ဖယ်ရှား၊ ထည့်သွင်းနိုင်ပြီး အသုံးပြုသူအားလုံးအတွက် VPN မှန်ကန်စွာ အလုပ်မလုပ်တော့ပါ။</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>ဆာဗာ</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>မျှဝေရန်</translation>
    </message>
</context>
<context>
    <name>PageStart</name>
    <message>
        <source>Logging was disabled after 14 days, log files were deleted</source>
        <translation>၁၄ ရက်အကြာတွင် မှတ်တမ်းတင်ခြင်းကို ပိတ်လိုက်ပြီး မှတ်တမ်းဖိုင်များကို ဖျက်လိုက်ပါပြီ</translation>
    </message>
    <message>
        <source>Settings restored from backup file</source>
        <translation>အရန်ဖိုင်မှ ဆက်တင်များကို ပြန်ယူပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted.</source>
        <translation>မှတ်တမ်းတင်ခြင်း ဖွင့်ထားသည်။ ၁၄ ရက်အကြာတွင် မှတ်တမ်းများ အလိုအလျောက် ပိတ်သွားပြီး မှတ်တမ်းဖိုင်အားလုံးကို ဖျက်ပါမည်။</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ပင်မ</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>မျှဝေရန်</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ဆက်တင်များ</translation>
    </message>
    <message>
        <source>Add connection</source>
        <translation>ချိတ်ဆက်မှု ထည့်ရန်</translation>
    </message>
</context>
<context>
    <name>PassphraseRequestDrawer</name>
    <message>
        <source>Private key passphrase</source>
        <translation>Private key ၏ passphrase</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>သိမ်းရန်</translation>
    </message>
</context>
<context>
    <name>PopupType</name>
    <message>
        <source>Close</source>
        <translation>ပိတ်ရန်</translation>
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
        <translation>Halvorine သည် မြန်ဆန်၊ ခေတ်မီပြီး လုံခြုံသော ပရိုတိုကော ဖြစ်သည်။ ခက်ခဲသော ကွန်ရက်အခြေအနေများတွင်ပင် မြန်နှုန်းမြင့်ပြီး တည်ငြိမ်စွာ အလုပ်လုပ်သည်။</translation>
    </message>
    <message>
        <source>IPsec</source>
        <translation>IPsec</translation>
    </message>
    <message>
        <source>Website in Tor network</source>
        <translation>Tor ကွန်ရက်ရှိ ဆိုက်</translation>
    </message>
    <message>
        <source>DNS server</source>
        <translation>DNS ဆာဗာ</translation>
    </message>
    <message>
        <source>SFTP file sharing service</source>
        <translation>SFTP ဖိုင်မျှဝေရေး ဝန်ဆောင်မှု</translation>
    </message>
    <message>
        <source>SOCKS5 proxy server</source>
        <translation>SOCKS5 ပရောက်စီဆာဗာ</translation>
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
        <translation>Halvorine သည် မြန်ဆန်၊ ခေတ်မီပြီး လုံခြုံသော ပရိုတိုကော ဖြစ်သည်။ ခက်ခဲသော ကွန်ရက်အခြေအနေများတွင်ပင် တည်ငြိမ်စွာ အလုပ်လုပ်သည်။</translation>
    </message>
    <message>
        <source>This protocol is no longer supported.</source>
        <translation>ဤပရိုတိုကောကို မပံ့ပိုးတော့ပါ။</translation>
    </message>
    <message>
        <source>A popular protocol with flexible settings. Keys are exchanged over SSL/TLS.</source>
        <translation>ပြောင်းလွယ်ပြင်လွယ် ဆက်တင်များပါသော လူကြိုက်များသည့် ပရိုတိုကော။ ကီးဖလှယ်ရန် SSL/TLS ကို သုံးသည်။</translation>
    </message>
    <message>
        <source>Halvorine is a popular protocol with high speed and low power consumption.</source>
        <translation>Halvorine သည် မြန်နှုန်းမြင့်ပြီး စွမ်းအင်သုံးစွဲမှုနည်းသော လူကြိုက်များသည့် ပရိုတိုကော ဖြစ်သည်။</translation>
    </message>
    <message>
        <source>XRay with REALITY disguises protected traffic as web traffic and guards against active probing. It is highly resistant to detection and offers high speed.</source>
        <translation>REALITY ပါသော XRay သည် ကာကွယ်ထားသော traffic ကို ဝဘ် traffic ကဲ့သို့ ဖုံးကွယ်ပြီး active probing မှ ကာကွယ်သည်။ ဖော်ထုတ်ရန် အလွန်ခက်ခဲပြီး မြန်နှုန်းမြင့်သည်။</translation>
    </message>
    <message>
        <source>IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection after signal loss. It has native support on the latest versions of Android and iOS.</source>
        <translation>IKEv2/IPsec - ခေတ်မီ၍ တည်ငြိမ်သော ပရိုတိုကော၊ အခြားများထက် အနည်းငယ် ပိုမြန်ပြီး signal ပြတ်ပြီးနောက် ချိတ်ဆက်မှုကို ပြန်ရယူသည်။ Android နှင့် iOS ၏ နောက်ဆုံးဗားရှင်းများတွင် မူလပံ့ပိုးမှု ရှိသည်။</translation>
    </message>
    <message>
        <source>Deploy a WordPress site on the Tor network in two clicks.</source>
        <translation>Tor ကွန်ရက်ပေါ်တွင် WordPress ဆိုက်ကို နှစ်ချက်နှိပ်ရုံဖြင့် တည်ဆောက်ပါ။</translation>
    </message>
    <message>
        <source>Replace the current DNS server with your own. This will increase your privacy level.</source>
        <translation>လက်ရှိ DNS ဆာဗာကို သင့်ကိုယ်ပိုင်ဖြင့် အစားထိုးပါ။ ၎င်းက သင့်ကိုယ်ရေးလုံခြုံမှုကို မြှင့်တင်ပေးမည်။</translation>
    </message>
    <message>
        <source>Create a file vault on your server to securely store and transfer files.</source>
        <translation>ဖိုင်များကို လုံခြုံစွာ သိမ်းဆည်းပြီး လွှဲပြောင်းရန် သင့်ဆာဗာပေါ်တွင် ဖိုင်သိုလှောင်ရာ ဖန်တီးပါ။</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server</source>
        <translation>Telegram MTProto ပရောက်စီဆာဗာ</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy (Telemt, Rust)</source>
        <translation>Telegram MTProto ပရောက်စီ (Telemt၊ Rust)</translation>
    </message>
    <message>
        <source>A time-tested protocol with a long record of security audits and very flexible settings. Keys are exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Normal battery consumption on mobile devices
* Flexible customization for various devices and OS
* Operates over both TCP and UDP protocols</source>
        <translation>အချိန်ကာလ စမ်းသပ်ခံပြီး လုံခြုံရေးစစ်ဆေးမှု အများအပြား ခံယူခဲ့သော၊ ဆက်တင်များ အလွန်ပြောင်းလွယ်ပြင်လွယ်ရှိသော ပရိုတိုကော။ ကီးများကို SSL/TLS ဖြင့် ဖလှယ်သည်။ ၎င်း၏ traffic တွင် မှတ်မိလွယ်သော လက္ခဏာ ရှိသဖြင့် deep packet inspection စနစ်များက ဖော်ထုတ်ပိတ်ဆို့နိုင်သည်။

လုပ်ဆောင်ချက်များ-
* Halvorine ပလက်ဖောင်းအားလုံးတွင် ရရှိနိုင်သည်
* မိုဘိုင်းစက်များတွင် ပုံမှန် ဘက်ထရီသုံးစွဲမှု
* စက်နှင့် OS အမျိုးမျိုးအတွက် ပြောင်းလွယ်ပြင်လွယ် စိတ်ကြိုက်ပြင်ဆင်နိုင်မှု
* TCP နှင့် UDP ပရိုတိုကော နှစ်မျိုးလုံးပေါ်တွင် အလုပ်လုပ်သည်</translation>
    </message>
    <message>
        <source>A lean modern protocol with a small code base, fast connection set-up and high throughput. Its handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and block it.

Features:
* Available on every Halvorine platform
* Low power consumption on mobile devices
* Minimal configuration required
* Easily detected by DPI systems (susceptible to blocking)
* Operates over UDP protocol</source>
        <translation>ကုဒ်အနည်းငယ်၊ မြန်ဆန်သော ချိတ်ဆက်မှုတည်ဆောက်ခြင်းနှင့် throughput မြင့်မားမှုရှိသော ပေါ့ပါးသည့် ခေတ်မီပရိုတိုကော။ ၎င်း၏ handshake ပုံစံသည် ပုံသေဖြစ်ပြီး မှတ်မိလွယ်သဖြင့် deep packet inspection စနစ်များက ဖော်ထုတ်ပိတ်ဆို့နိုင်သည်။

လုပ်ဆောင်ချက်များ-
* Halvorine ပလက်ဖောင်းအားလုံးတွင် ရရှိနိုင်သည်
* မိုဘိုင်းစက်များတွင် စွမ်းအင်သုံးစွဲမှု နည်းသည်
* အနည်းဆုံး ပြင်ဆင်သတ်မှတ်မှုသာ လိုအပ်သည်
* DPI စနစ်များက အလွယ်တကူ ဖော်ထုတ်နိုင်သည် (ပိတ်ဆို့ခံရနိုင်သည်)
* UDP ပရိုတိုကောပေါ်တွင် အလုပ်လုပ်သည်</translation>
    </message>
    <message>
        <source>A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look like a VPN to deep packet inspection systems.

Features:
* Available on every Halvorine platform
* Low battery consumption on mobile devices
* Minimal settings required
* Undetectable by traffic analysis systems (DPI)
* Operates over UDP protocol</source>
        <translation>စမ်းသပ်ပြီးသား WireGuard ဒီဇိုင်းပေါ်တွင် တည်ဆောက်ထားသော ပရိုတိုကော၊ ၎င်း၏ မြန်နှုန်းနှင့် ရိုးရှင်းမှုကို ထိန်းထားပြီး traffic ဖုံးကွယ်ခြင်းကို ထပ်ထည့်ထားသည်- packet အရွယ်အစား၊ header နှင့် junk packet များကို ပြောင်းလဲပေးသဖြင့် deep packet inspection စနစ်များအတွက် ချိတ်ဆက်မှုသည် VPN နှင့် မတူပါ။

လုပ်ဆောင်ချက်များ-
* Halvorine ပလက်ဖောင်းအားလုံးတွင် ရရှိနိုင်သည်
* မိုဘိုင်းစက်များတွင် ဘက်ထရီသုံးစွဲမှု နည်းသည်
* အနည်းဆုံး ဆက်တင်များသာ လိုအပ်သည်
* traffic ခွဲခြမ်းစိတ်ဖြာမှုစနစ်များ (DPI) က ဖော်ထုတ်၍မရပါ
* UDP ပရိုတိုကောပေါ်တွင် အလုပ်လုပ်သည်</translation>
    </message>
    <message>
        <source>XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and answers active probes the way that site would, so deep packet inspection systems find nothing to block.

Features:
* Resistant to active probing and DPI detection
* No special configuration required to disguise traffic
* Highly effective in heavily censored regions
* Minimal battery consumption on devices
* Operates over TCP protocol</source>
        <translation>REALITY ပါသော XRay သည် ချိတ်ဆက်မှုကို လူသိများသော ဝဘ်ဆိုက်တစ်ခုသို့ သွားသည့် သာမန် HTTPS traffic ကဲ့သို့ ဖြစ်စေပြီး active probe များကို ထိုဆိုက်ကဲ့သို့ပင် တုံ့ပြန်သဖြင့် deep packet inspection စနစ်များသည် ပိတ်ဆို့စရာ ဘာမျှ မတွေ့ပါ။

လုပ်ဆောင်ချက်များ-
* active probing နှင့် DPI ဖော်ထုတ်မှုကို ခံနိုင်ရည်ရှိသည်
* traffic ဖုံးကွယ်ရန် အထူးပြင်ဆင်မှု မလိုအပ်ပါ
* ဆင်ဆာဖြတ်တောက်မှု ပြင်းထန်သော ဒေသများတွင် အလွန်ထိရောက်သည်
* စက်များတွင် ဘက်ထရီသုံးစွဲမှု အနည်းဆုံး
* TCP ပရိုတိုကောပေါ်တွင် အလုပ်လုပ်သည်</translation>
    </message>
    <message>
        <source>IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a network change or signal loss and is supported natively by most operating systems. Its traffic is easy to recognise, so deep packet inspection systems can detect and block it.

Features:
* In Halvorine available on Windows only
* Low battery consumption on mobile devices
* Minimal configuration required
* Detectable by DPI analysis systems(easily blocked)
* Operates over UDP protocol(ports 500 and 4500)</source>
        <translation>IPsec ပါသော IKEv2 သည် ကွန်ရက်ပြောင်းလဲပြီးနောက် သို့မဟုတ် signal ပြတ်ပြီးနောက် ချိတ်ဆက်မှုကို လျင်မြန်စွာ ပြန်တည်ဆောက်ပေးပြီး operating system အများစုတွင် မူလပံ့ပိုးထားသော ခေတ်မီ၍ တည်ငြိမ်သည့် ပရိုတိုကော ဖြစ်သည်။ ၎င်း၏ traffic ကို မှတ်မိလွယ်သဖြင့် deep packet inspection စနစ်များက ဖော်ထုတ်ပိတ်ဆို့နိုင်သည်။

လုပ်ဆောင်ချက်များ-
* Halvorine တွင် Windows ၌သာ ရရှိနိုင်သည်
* မိုဘိုင်းစက်များတွင် ဘက်ထရီသုံးစွဲမှု နည်းသည်
* အနည်းဆုံး ပြင်ဆင်သတ်မှတ်မှုသာ လိုအပ်သည်
* DPI ခွဲခြမ်းစိတ်ဖြာမှုစနစ်များက ဖော်ထုတ်နိုင်သည် (အလွယ်တကူ ပိတ်ဆို့ခံရသည်)
* UDP ပရိုတိုကောပေါ်တွင် အလုပ်လုပ်သည် (ပို့တ် 500 နှင့် 4500)</translation>
    </message>
    <message>
        <source>DNS Service</source>
        <translation>DNS ဝန်ဆောင်မှု</translation>
    </message>
    <message>
        <source>After installation, a file storage is created on your server. You can reach it with any SFTP client or mount it as a disk on your computer and keep and exchange files securely. See the support section for details.</source>
        <translation>ထည့်သွင်းပြီးနောက် သင့်ဆာဗာပေါ်တွင် ဖိုင်သိုလှောင်ရာ တစ်ခု ဖန်တီးပေးမည်။ မည်သည့် SFTP ကလိုင်းယင့်ဖြင့်မဆို ဝင်ရောက်နိုင်သည် သို့မဟုတ် သင့်ကွန်ပျူတာတွင် disk အဖြစ် mount လုပ်ပြီး ဖိုင်များကို လုံခြုံစွာ သိမ်းဆည်း၊ ဖလှယ်နိုင်သည်။ အသေးစိတ်အတွက် ပံ့ပိုးမှုကဏ္ဍကို ကြည့်ပါ။</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy server. Allows Telegram clients to connect through your server using the MTProto protocol. Supports FakeTLS mode for bypassing DPI-based blocking.</source>
        <translation>Telegram MTProto ပရောက်စီဆာဗာ။ Telegram ကလိုင်းယင့်များကို MTProto ပရိုတိုကောဖြင့် သင့်ဆာဗာမှတစ်ဆင့် ချိတ်ဆက်ခွင့်ပြုသည်။ DPI အခြေပြု ပိတ်ဆို့မှုကို ကျော်ရန် FakeTLS မုဒ်ကို ပံ့ပိုးသည်။</translation>
    </message>
    <message>
        <source>Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS fronting modes with optional traffic masking.</source>
        <translation>Telemt (Rust) ဖြင့် လည်ပတ်သော Telegram MTProto ပရောက်စီ။ ရွေးချယ်နိုင်သော traffic ဖုံးကွယ်ခြင်းနှင့်အတူ secure နှင့် TLS fronting မုဒ်များကို ပံ့ပိုးသည်။</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>အလိုအလျောက်</translation>
    </message>
    <message>
        <source>The Halvorine protocol will be installed. It gives high speed and stable operation even in difficult network conditions.</source>
        <translation>Halvorine ပရိုတိုကောကို ထည့်သွင်းပါမည်။ ခက်ခဲသော ကွန်ရက်အခြေအနေများတွင်ပင် မြန်နှုန်းမြင့်ပြီး တည်ငြိမ်စွာ အလုပ်လုပ်သည်။</translation>
    </message>
    <message>
        <source> (version 2)</source>
        <translation> (ဗားရှင်း 2)</translation>
    </message>
    <message>
        <source> (version 1.5)</source>
        <translation> (ဗားရှင်း 1.5)</translation>
    </message>
    <message>
        <source>SFTP service</source>
        <translation>SFTP ဝန်ဆောင်မှု</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>အမှား မရှိပါ</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>မသိရှိသော အမှား</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>လုပ်ဆောင်ချက်ကို အကောင်အထည် မဖော်ရသေးပါ</translation>
    </message>
    <message>
        <source>Background service is not running</source>
        <translation>နောက်ခံဝန်ဆောင်မှု လည်ပတ်မနေပါ</translation>
    </message>
    <message>
        <source>The selected protocol is not supported on the current platform</source>
        <translation>ရွေးထားသော ပရိုတိုကောကို လက်ရှိပလက်ဖောင်းတွင် မပံ့ပိုးပါ</translation>
    </message>
    <message>
        <source>Server check failed</source>
        <translation>ဆာဗာစစ်ဆေးမှု မအောင်မြင်ပါ</translation>
    </message>
    <message>
        <source>Server port already used. Check for another software</source>
        <translation>ဆာဗာပို့တ်ကို အသုံးပြုနေပြီးဖြစ်သည်။ အခြားဆော့ဖ်ဝဲကို စစ်ဆေးပါ</translation>
    </message>
    <message>
        <source>Server error: Docker container missing</source>
        <translation>ဆာဗာအမှား- Docker ကွန်တိန်နာ မရှိပါ</translation>
    </message>
    <message>
        <source>Server error: Docker failed</source>
        <translation>ဆာဗာအမှား- Docker မအောင်မြင်ပါ</translation>
    </message>
    <message>
        <source>Installation canceled by user</source>
        <translation>အသုံးပြုသူက ထည့်သွင်းမှုကို ပယ်ဖျက်လိုက်သည်</translation>
    </message>
    <message>
        <source>The user is not a member of the sudo group</source>
        <translation>အသုံးပြုသူသည် sudo အုပ်စုဝင် မဟုတ်ပါ</translation>
    </message>
    <message>
        <source>Server error: Package manager error</source>
        <translation>ဆာဗာအမှား- package manager အမှား</translation>
    </message>
    <message>
        <source>The sudo package is not pre-installed on the server</source>
        <translation>ဆာဗာတွင် sudo package ကို ကြိုတင်ထည့်သွင်းမထားပါ</translation>
    </message>
    <message>
        <source>The server user&apos;s home directory is not accessible</source>
        <translation>ဆာဗာအသုံးပြုသူ၏ home directory ကို ဝင်ရောက်၍မရပါ</translation>
    </message>
    <message>
        <source>Action not allowed in sudoers</source>
        <translation>sudoers တွင် ဤလုပ်ဆောင်ချက်ကို ခွင့်မပြုပါ</translation>
    </message>
    <message>
        <source>The user&apos;s password is required</source>
        <translation>အသုံးပြုသူ၏ စကားဝှက် လိုအပ်သည်</translation>
    </message>
    <message>
        <source>Docker error: runc doesn&apos;t work on cgroups v2</source>
        <translation>Docker အမှား- runc သည် cgroups v2 ပေါ်တွင် အလုပ်မလုပ်ပါ</translation>
    </message>
    <message>
        <source>Server error: cgroup mountpoint does not exist</source>
        <translation>ဆာဗာအမှား- cgroup mountpoint မရှိပါ</translation>
    </message>
    <message>
        <source>Docker error: The pull rate limit has been reached</source>
        <translation>Docker အမှား- pull rate limit ပြည့်သွားပါပြီ</translation>
    </message>
    <message>
        <source>Server error: Linux kernel is too old</source>
        <translation>ဆာဗာအမှား- Linux kernel အလွန်ဟောင်းနေသည်</translation>
    </message>
    <message>
        <source>Server error: invalid or unreadable XRay server configuration</source>
        <translation>ဆာဗာအမှား- XRay ဆာဗာကွန်ဖစ် မမှန်ကန်ပါ သို့မဟုတ် ဖတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Server error: XRay server has no VLESS clients</source>
        <translation>ဆာဗာအမှား- XRay ဆာဗာတွင် VLESS ကလိုင်းယင့် မရှိပါ</translation>
    </message>
    <message>
        <source>Server error: failed to read XRay Reality keys from the server</source>
        <translation>ဆာဗာအမှား- ဆာဗာမှ XRay Reality ကီးများကို ဖတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Server error: The default container runtime available for installation on this server is not supported.
 Install Docker Engine on the server manually and try again.</source>
        <translation>ဆာဗာအမှား- ဤဆာဗာတွင် ထည့်သွင်းနိုင်သော မူလ container runtime ကို မပံ့ပိုးပါ။
 ဆာဗာပေါ်တွင် Docker Engine ကို ကိုယ်တိုင်ထည့်သွင်းပြီး ထပ်ကြိုးစားပါ။</translation>
    </message>
    <message>
        <source>Container runtime error: The container runtime service is not running.
 Check the container runtime service on the server, or wait about a minute and try again.</source>
        <translation>Container runtime အမှား- container runtime ဝန်ဆောင်မှု လည်ပတ်မနေပါ။
 ဆာဗာပေါ်ရှိ container runtime ဝန်ဆောင်မှုကို စစ်ဆေးပါ သို့မဟုတ် တစ်မိနစ်ခန့် စောင့်ပြီး ထပ်ကြိုးစားပါ။</translation>
    </message>
    <message>
        <source>SSH request was denied</source>
        <translation>SSH တောင်းဆိုမှုကို ငြင်းပယ်လိုက်သည်</translation>
    </message>
    <message>
        <source>SSH request was interrupted</source>
        <translation>SSH တောင်းဆိုမှု ပြတ်တောက်သွားသည်</translation>
    </message>
    <message>
        <source>SSH internal error</source>
        <translation>SSH အတွင်းပိုင်းအမှား</translation>
    </message>
    <message>
        <source>Invalid private key or invalid passphrase entered</source>
        <translation>Private key မမှန်ကန်ပါ သို့မဟုတ် passphrase မှားနေသည်</translation>
    </message>
    <message>
        <source>The selected private key format is not supported, use openssh ED25519 key types or PEM key types</source>
        <translation>ရွေးထားသော private key ပုံစံကို မပံ့ပိုးပါ၊ openssh ED25519 သို့မဟုတ် PEM အမျိုးအစား ကီးများကို သုံးပါ</translation>
    </message>
    <message>
        <source>Timeout connecting to server</source>
        <translation>ဆာဗာနှင့် ချိတ်ဆက်ချိန် ကုန်သွားသည်</translation>
    </message>
    <message>
        <source>The connection to the server was lost</source>
        <translation>ဆာဗာနှင့် ချိတ်ဆက်မှု ပြတ်တောက်သွားသည်</translation>
    </message>
    <message>
        <source>The server asks for more than the password at login (for example a one-time code); log in with a key instead</source>
        <translation>ဝင်ရောက်ချိန်တွင် ဆာဗာက စကားဝှက်ထက် ပို၍ တောင်းဆိုသည် (ဥပမာ တစ်ကြိမ်သုံး ကုဒ်)။ ယင်းအစား ကီးဖြင့် ဝင်ရောက်ပါ</translation>
    </message>
    <message>
        <source>SCP error: Generic failure</source>
        <translation>SCP အမှား- ယေဘုယျ မအောင်မြင်မှု</translation>
    </message>
    <message>
        <source>The OpenVPN configuration file is missing</source>
        <translation>ပွင့်လင်းပရိုတိုကော၏ ကွန်ဖစ်ဖိုင် မရှိပါ</translation>
    </message>
    <message>
        <source>OpenVPN management server error</source>
        <translation>ပွင့်လင်းပရိုတိုကော စီမံခန့်ခွဲမှုဆာဗာ အမှား</translation>
    </message>
    <message>
        <source>The OpenVPN executable is missing</source>
        <translation>ပွင့်လင်းပရိုတိုကော၏ executable ဖိုင် မရှိပါ</translation>
    </message>
    <message>
        <source>Halvorine helper service error</source>
        <translation>Halvorine အကူဝန်ဆောင်မှု အမှား</translation>
    </message>
    <message>
        <source>Cannot connect: another protected connection is active</source>
        <translation>ချိတ်ဆက်၍မရပါ- အခြား လုံခြုံသောချိတ်ဆက်မှုတစ်ခု အသုံးပြုနေသည်</translation>
    </message>
    <message>
        <source>Cannot set up the TAP network adapter</source>
        <translation>TAP ကွန်ရက် adapter ကို ပြင်ဆင်၍မရပါ</translation>
    </message>
    <message>
        <source>Address pool error: no free addresses left</source>
        <translation>လိပ်စာ pool အမှား- အသုံးပြုနိုင်သော လိပ်စာ မရှိပါ</translation>
    </message>
    <message>
        <source>OpenSSL failed</source>
        <translation>OpenSSL မအောင်မြင်ပါ</translation>
    </message>
    <message>
        <source>The config does not contain any containers and credentials for connecting to the server</source>
        <translation>ကွန်ဖစ်တွင် ဆာဗာနှင့် ချိတ်ဆက်ရန် ကွန်တိန်နာနှင့် အထောက်အထားများ မပါဝင်ပါ</translation>
    </message>
    <message>
        <source>Unable to open config file</source>
        <translation>ကွန်ဖစ်ဖိုင်ကို ဖွင့်၍မရပါ</translation>
    </message>
    <message>
        <source>No connection protocols are installed.
 Install a protocol container first</source>
        <translation>ချိတ်ဆက်မှု ပရိုတိုကော မထည့်သွင်းရသေးပါ။
 ပထမဦးစွာ ပရိုတိုကောကွန်တိန်နာကို ထည့်သွင်းပါ</translation>
    </message>
    <message>
        <source>Backup files cannot be imported here. Use &apos;Restore from backup&apos; instead.</source>
        <translation>အရန်ဖိုင်များကို ဤနေရာတွင် တင်သွင်း၍မရပါ။ ၎င်းအစား &quot;အရန်ဖိုင်မှ ပြန်ယူရန်&quot; ကို သုံးပါ။</translation>
    </message>
    <message>
        <source>Backup file is corrupted or has invalid format</source>
        <translation>အရန်ဖိုင် ပျက်စီးနေသည် သို့မဟုတ် ပုံစံ မမှန်ကန်ပါ</translation>
    </message>
    <message>
        <source>This legacy subscription format is no longer supported</source>
        <translation>ဤစာရင်းသွင်းမှု ပုံစံဟောင်းကို မပံ့ပိုးတော့ပါ</translation>
    </message>
    <message>
        <source>This protocol is no longer supported. Please select another protocol or remove this container from the server settings.</source>
        <translation>ဤပရိုတိုကောကို မပံ့ပိုးတော့ပါ။ အခြားပရိုတိုကောကို ရွေးပါ သို့မဟုတ် ဤကွန်တိန်နာကို ဆာဗာဆက်တင်များမှ ဖယ်ရှားပါ။</translation>
    </message>
    <message>
        <source>Protected connection error</source>
        <translation>လုံခြုံသောချိတ်ဆက်မှု အမှား</translation>
    </message>
    <message>
        <source>Error when retrieving configuration from API</source>
        <translation>API မှ ကွန်ဖစ်ရယူစဉ် အမှားဖြစ်သည်</translation>
    </message>
    <message>
        <source>This config has already been added to the application</source>
        <translation>ဤကွန်ဖစ်ကို အက်ပ်ထဲသို့ ထည့်ပြီးသားဖြစ်သည်</translation>
    </message>
    <message>
        <source>In the response from the server, an empty config was received</source>
        <translation>ဆာဗာ၏ တုံ့ပြန်မှုတွင် ကွန်ဖစ်အလွတ် ရရှိခဲ့သည်</translation>
    </message>
    <message>
        <source>Server response timeout on api request</source>
        <translation>API တောင်းဆိုမှုအတွက် ဆာဗာတုံ့ပြန်ချိန် ကုန်သွားသည်</translation>
    </message>
    <message>
        <source>SSL error occurred</source>
        <translation>SSL အမှား ဖြစ်ပေါ်ခဲ့သည်</translation>
    </message>
    <message>
        <source>Missing TGW public key</source>
        <translation>TGW public key မရှိပါ</translation>
    </message>
    <message>
        <source>Failed to decrypt response payload</source>
        <translation>တုံ့ပြန်မှု payload ကို ကုဒ်ဖြည်၍မရပါ</translation>
    </message>
    <message>
        <source>Missing list of available services</source>
        <translation>ရရှိနိုင်သော ဝန်ဆောင်မှုစာရင်း မရှိပါ</translation>
    </message>
    <message>
        <source>The limit of allowed configurations per subscription has been exceeded</source>
        <translation>စာရင်းသွင်းမှုတစ်ခုလျှင် ခွင့်ပြုထားသော ကွန်ဖစ်အရေအတွက်ကို ကျော်လွန်သွားပါပြီ</translation>
    </message>
    <message>
        <source>A migration error has occurred. Please contact our technical support</source>
        <translation>ပြောင်းရွှေ့မှု အမှား ဖြစ်ပေါ်ခဲ့သည်။ ကျွန်ုပ်တို့၏ နည်းပညာပံ့ပိုးမှုကို ဆက်သွယ်ပါ</translation>
    </message>
    <message>
        <source>Please update the application to use this feature</source>
        <translation>ဤလုပ်ဆောင်ချက်ကို သုံးရန် အက်ပ်ကို အပ်ဒိတ်လုပ်ပါ</translation>
    </message>
    <message>
        <source>Your Halvorine subscription has expired.
 Check your email: renewal instructions were sent there.
 If there is no email, contact support.</source>
        <translation>Halvorine စာရင်းသွင်းမှု သက်တမ်းကုန်သွားပါပြီ။
 သင့်အီးမေးလ်ကို စစ်ဆေးပါ- သက်တမ်းတိုးနည်း လမ်းညွှန်ချက်များကို ပို့ထားသည်။
 အီးမေးလ် မရရှိပါက ပံ့ပိုးမှုကို ဆက်သွယ်ပါ။</translation>
    </message>
    <message>
        <source>Unable to process purchase</source>
        <translation>ဝယ်ယူမှုကို ဆောင်ရွက်၍မရပါ</translation>
    </message>
    <message>
        <source>No active subscription found</source>
        <translation>အသုံးပြုနေသော စာရင်းသွင်းမှု မတွေ့ပါ</translation>
    </message>
    <message>
        <source>No purchased subscriptions found. Please purchase a subscription first</source>
        <translation>ဝယ်ယူထားသော စာရင်းသွင်းမှု မတွေ့ပါ။ ပထမဦးစွာ စာရင်းသွင်းမှု ဝယ်ယူပါ</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial</source>
        <translation>ဤအီးမေးလ်လိပ်စာကို အစမ်းသုံးကာလ ဖွင့်ရန် အသုံးပြုပြီးဖြစ်သည်</translation>
    </message>
    <message>
        <source>CAPTCHA verification is required</source>
        <translation>CAPTCHA အတည်ပြုချက် လိုအပ်သည်</translation>
    </message>
    <message>
        <source>CAPTCHA was incorrect. Please try again</source>
        <translation>CAPTCHA မှားနေသည်။ ထပ်ကြိုးစားပါ</translation>
    </message>
    <message>
        <source>CAPTCHA refreshed. Please try again</source>
        <translation>CAPTCHA ကို အသစ်ပြောင်းပြီးပါပြီ။ ထပ်ကြိုးစားပါ</translation>
    </message>
    <message>
        <source>Too many requests. Please try again later</source>
        <translation>တောင်းဆိုမှု များလွန်းသည်။ နောက်မှ ထပ်ကြိုးစားပါ</translation>
    </message>
    <message>
        <source>QFile error: The file could not be opened</source>
        <translation>QFile အမှား- ဖိုင်ကို ဖွင့်၍မရပါ</translation>
    </message>
    <message>
        <source>QFile error: An error occurred when reading from the file</source>
        <translation>QFile အမှား- ဖိုင်မှ ဖတ်စဉ် အမှားဖြစ်ခဲ့သည်</translation>
    </message>
    <message>
        <source>QFile error: The file could not be accessed</source>
        <translation>QFile အမှား- ဖိုင်ကို ဝင်ရောက်၍မရပါ</translation>
    </message>
    <message>
        <source>QFile error: An unspecified error occurred</source>
        <translation>QFile အမှား- အမည်မသိ အမှားဖြစ်ခဲ့သည်</translation>
    </message>
    <message>
        <source>QFile error: A fatal error occurred</source>
        <translation>QFile အမှား- ပြင်းထန်သော အမှားဖြစ်ခဲ့သည်</translation>
    </message>
    <message>
        <source>QFile error: The operation was aborted</source>
        <translation>QFile အမှား- လုပ်ဆောင်ချက်ကို ရပ်တန့်လိုက်သည်</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>အတွင်းပိုင်းအမှား</translation>
    </message>
    <message>
        <source>ErrorCode: %1. </source>
        <translation>အမှားကုဒ်- %1။ </translation>
    </message>
    <message>
        <source>Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key</source>
        <translation>ဆာဗာ အမှား- ဆာဗာပေါ်ရှိ OpenVPN လက်မှတ် သို့မဟုတ် ကီး ဖိုင်များတွင် လက်မှတ် သို့မဟုတ် ကီး တစ်ခုတည်းမဟုတ်သော အရာများ ပါဝင်နေသည်</translation>
    </message>
    <message>
        <source>Server error: easy-rsa on the server could not sign the OpenVPN client certificate</source>
        <translation>ဆာဗာ အမှား- ဆာဗာပေါ်ရှိ easy-rsa သည် OpenVPN client လက်မှတ်ကို လက်မှတ်မထိုးနိုင်ပါ</translation>
    </message>
    <message>
        <source>The config is too large to import: it may be at most 1 MB</source>
        <translation>ဖွဲ့စည်းပုံသည် တင်သွင်းရန် အလွန်ကြီးနေသည်- အများဆုံး 1 MB သာ ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says</source>
        <translation>ဤ Xray ကွန်ဖစ်ကို အသုံးပြု၍မရပါ- အခြားအပိုင်းများ၏ အသွားအလာ ဖြတ်သွားသော အပိုင်းများကို ဤကလိုင်းယင့်က ဖယ်ရှားသဖြင့် အသွားအလာသည် ကွန်ဖစ်တွင် ရေးထားသည့်အတိုင်း မသွားတော့ပါ</translation>
    </message>
</context>
<context>
    <name>RemoveContainerButton</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 ကို ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>Cannot remove active container</source>
        <translation>အသုံးပြုနေသော ကွန်တိန်နာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>Remove %1 from server?</source>
        <translation>%1 ကို ဆာဗာမှ ဖယ်ရှားမလား။</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>သင် ချိတ်ဆက်မှု မျှဝေထားသော အသုံးပြုသူအားလုံး ၎င်းနှင့် ချိတ်ဆက်နိုင်တော့မည် မဟုတ်ပါ။</translation>
    </message>
</context>
<context>
    <name>RemoveServerButton</name>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆာဗာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>Remove server from application</source>
        <translation>ဆာဗာကို အက်ပ်မှ ဖယ်ရှားရန်</translation>
    </message>
    <message>
        <source>Do you want to remove the server from application?</source>
        <translation>ဆာဗာကို အက်ပ်မှ ဖယ်ရှားလိုပါသလား။</translation>
    </message>
    <message>
        <source>All installed services and protocols will still remain on the server.</source>
        <translation>ထည့်သွင်းထားသော ဝန်ဆောင်မှုများနှင့် ပရိုတိုကောများ အားလုံး ဆာဗာပေါ်တွင် ဆက်ရှိနေပါမည်။</translation>
    </message>
</context>
<context>
    <name>SecureServersRepository</name>
    <message>
        <source>Server</source>
        <translation>ဆာဗာ</translation>
    </message>
</context>
<context>
    <name>ServersUiController</name>
    <message>
        <source>Legacy API v1 configs are no longer supported. Remove this server to continue.</source>
        <translation>API v1 ကွန်ဖစ်ဟောင်းများကို မပံ့ပိုးတော့ပါ။ ဆက်လုပ်ရန် ဤဆာဗာကို ဖယ်ရှားပါ။</translation>
    </message>
    <message>
        <source>Use the remove action to delete this legacy config.</source>
        <translation>ဤကွန်ဖစ်ဟောင်းကို ဖျက်ရန် ဖယ်ရှားခြင်းလုပ်ဆောင်ချက်ကို သုံးပါ။</translation>
    </message>
    <message>
        <source>The server name could not be saved</source>
        <translation>ဆာဗာအမည်ကို သိမ်း၍မရပါ</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFlow</name>
    <message>
        <source>Unable change settings while there is an active connection</source>
        <translation>ချိတ်ဆက်မှု ရှိနေစဉ် ဆက်တင်များကို ပြောင်း၍မရပါ</translation>
    </message>
    <message>
        <source>Save settings?</source>
        <translation>ဆက်တင်များကို သိမ်းမလား။</translation>
    </message>
    <message>
        <source>All users with whom you shared a connection with will no longer be able to connect to it.</source>
        <translation>သင် ချိတ်ဆက်မှု မျှဝေထားသော အသုံးပြုသူအားလုံး ၎င်းနှင့် ချိတ်ဆက်နိုင်တော့မည် မဟုတ်ပါ။</translation>
    </message>
    <message>
        <source>Only the settings for this device will be changed</source>
        <translation>ဤစက်၏ ဆက်တင်များသာ ပြောင်းလဲပါမည်</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
</context>
<context>
    <name>SettingsUiController</name>
    <message>
        <source>All settings have been reset to default values</source>
        <translation>ဆက်တင်အားလုံးကို မူလတန်ဖိုးများသို့ ပြန်ထားပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Primary DNS cannot be empty</source>
        <translation>ပင်မ DNS ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>Enter a valid IPv4 address</source>
        <translation>မှန်ကန်သော IPv4 လိပ်စာ ထည့်ပါ</translation>
    </message>
    <message>
        <source>The service has written no logs to export</source>
        <translation>ဝန်ဆောင်မှုက ထုတ်ယူရန် မှတ်တမ်း မရေးရသေးပါ</translation>
    </message>
    <message>
        <source>There are no logs to export</source>
        <translation>ထုတ်ယူရန် မှတ်တမ်း မရှိပါ</translation>
    </message>
</context>
<context>
    <name>ShareLinks</name>
    <message>
        <source>SS URI is too short</source>
        <translation>SS URI တိုလွန်းသည်</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between method and password</source>
        <translation>method နှင့် စကားဝှက်ကြား colon ခွဲခြားသင်္ကေတကို မတွေ့ပါ</translation>
    </message>
    <message>
        <source>Can&apos;t find the at separator between password and hostname</source>
        <translation>စကားဝှက်နှင့် host အမည်ကြား @ ခွဲခြားသင်္ကေတကို မတွေ့ပါ</translation>
    </message>
    <message>
        <source>Can&apos;t find the colon separator between hostname and port</source>
        <translation>host အမည်နှင့် ပို့တ်ကြား colon ခွဲခြားသင်္ကေတကို မတွေ့ပါ</translation>
    </message>
    <message>
        <source>Invalid ssd link: should begin with ssd://</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- ssd:// ဖြင့် စရမည်</translation>
    </message>
    <message>
        <source>Invalid ssd link: base64 parse failed</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- base64 ခွဲခြမ်းစိတ်ဖြာမှု မအောင်မြင်ပါ</translation>
    </message>
    <message>
        <source>Invalid ssd link: json parse failed</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- json ခွဲခြမ်းစိတ်ဖြာမှု မအောင်မြင်ပါ</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must exist</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- json- အကွက် %1 ရှိရမည်</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be of type &apos;string&apos;</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- json- အကွက် %1 သည် &apos;string&apos; အမျိုးအစား ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be valid port number</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- json- အကွက် %1 သည် မှန်ကန်သော ပို့တ်နံပါတ် ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- rc4-md5 ကုဒ်ဝှက်ခြင်းကို v2ray-core က မပံ့ပိုးပါ</translation>
    </message>
    <message>
        <source>Invalid ssd link: json: field %1 must be an array</source>
        <translation>မမှန်ကန်သော ssd လင့်ခ်- json- အကွက် %1 သည် array ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: server must be an object</source>
        <translation>မမှန်ကန်သော ssd ဆာဗာကို ကျော်နေသည်- ဆာဗာသည် object ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: missing required field %1</source>
        <translation>မမှန်ကန်သော ssd ဆာဗာကို ကျော်နေသည်- မဖြစ်မနေလိုအပ်သော အကွက် %1 မရှိပါ</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: field %1 should be of type &apos;string&apos;</source>
        <translation>မမှန်ကန်သော ssd ဆာဗာကို ကျော်နေသည်- အကွက် %1 သည် &apos;string&apos; အမျိုးအစား ဖြစ်သင့်သည်</translation>
    </message>
    <message>
        <source>Skipping invalid ssd server: empty host</source>
        <translation>မမှန်ကန်သော ssd ဆာဗာကို ကျော်နေသည်- host ဗလာဖြစ်နေသည်</translation>
    </message>
    <message>
        <source>VLESS link should start with vless://</source>
        <translation>VLESS လင့်ခ်သည် vless:// ဖြင့် စရမည်</translation>
    </message>
    <message>
        <source>link parse failed: %1</source>
        <translation>လင့်ခ် ခွဲခြမ်းစိတ်ဖြာမှု မအောင်မြင်ပါ- %1</translation>
    </message>
    <message>
        <source>empty host</source>
        <translation>host ဗလာဖြစ်နေသည်</translation>
    </message>
    <message>
        <source>missing uuid</source>
        <translation>uuid မရှိပါ</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 မရှိပါ။</translation>
    </message>
    <message>
        <source>VMess string should start with &apos;vmess://&apos;</source>
        <translation>VMess စာသားသည် &apos;vmess://&apos; ဖြင့် စရမည်</translation>
    </message>
    <message>
        <source>VMess string should be a valid base64 string</source>
        <translation>VMess စာသားသည် မှန်ကန်သော base64 စာသား ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>JSON should not be empty</source>
        <translation>JSON ဗလာမဖြစ်ရပါ</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>ပို့တ် မမှန်ကန်ပါ</translation>
    </message>
    <message>
        <source>vmess:// url is invalid</source>
        <translation>vmess:// URL မမှန်ကန်ပါ</translation>
    </message>
    <message>
        <source>Invalid streamSettings protocol: </source>
        <translation>မမှန်ကန်သော streamSettings ပရိုတိုကော- </translation>
    </message>
</context>
<context>
    <name>ShareLinks::detail</name>
    <message>
        <source>empty host</source>
        <translation>host ဗလာဖြစ်နေသည်</translation>
    </message>
    <message>
        <source>missing port</source>
        <translation>ပို့တ် မရှိပါ</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>ပို့တ် မမှန်ကန်ပါ</translation>
    </message>
</context>
<context>
    <name>SubscriptionExpiredDrawer</name>
    <message>
        <source> subscription has expired</source>
        <translation> ၏ စာရင်းသွင်းမှု သက်တမ်းကုန်သွားပါပြီ</translation>
    </message>
    <message>
        <source>Renew</source>
        <translation>သက်တမ်းတိုးရန်</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>ပံ့ပိုးမှု</translation>
    </message>
</context>
<context>
    <name>SubscriptionUiController</name>
    <message>
        <source>Enter the digits from the image to continue</source>
        <translation>ဆက်လုပ်ရန် ပုံထဲရှိ ဂဏန်းများကို ထည့်ပါ</translation>
    </message>
    <message>
        <source>%1 installed successfully.</source>
        <translation>%1 ကို အောင်မြင်စွာ ထည့်သွင်းပြီးပါပြီ။</translation>
    </message>
    <message>
        <source>API config reloaded</source>
        <translation>API ကွန်ဖစ်ကို ပြန်ဖွင့်ပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Successfully changed the country of connection to %1</source>
        <translation>ချိတ်ဆက်မည့် နိုင်ငံကို %1 သို့ အောင်မြင်စွာ ပြောင်းပြီးပါပြီ</translation>
    </message>
    <message>
        <source>This email address has already been used to activate a trial. If you like the service, you can upgrade to Premium</source>
        <translation>ဤအီးမေးလ်လိပ်စာကို အစမ်းသုံးကာလ ဖွင့်ရန် အသုံးပြုပြီးဖြစ်သည်။ ဝန်ဆောင်မှုကို နှစ်သက်ပါက Premium သို့ မြှင့်တင်နိုင်သည်</translation>
    </message>
    <message>
        <source>Api config removed</source>
        <translation>API ကွန်ဖစ်ကို ဖယ်ရှားပြီးပါပြီ</translation>
    </message>
    <message>
        <source>Server &apos;%1&apos; was removed</source>
        <translation>ဆာဗာ &apos;%1&apos; ကို ဖယ်ရှားပြီးပါပြီ</translation>
    </message>
</context>
<context>
    <name>SystemController</name>
    <message>
        <source>A folder of that name is there</source>
        <translation>ထိုအမည်ဖြင့် ဖိုင်တွဲတစ်ခု ရှိနေပါသည်</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>ဖိုင်တွဲ မရှိပါ</translation>
    </message>
    <message>
        <source>The folder cannot be written to</source>
        <translation>ဖိုင်တွဲထဲသို့ ရေး၍ မရပါ</translation>
    </message>
    <message>
        <source>The file cannot be written to</source>
        <translation>ဖိုင်ထဲသို့ ရေး၍ မရပါ</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>ဖိုင်ကို ရေး၍ မရခဲ့ပါ: %1</translation>
    </message>
    <message>
        <source>There is no such folder</source>
        <translation>ထိုဖိုင်တွဲ မရှိပါ</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>ဤဖိုင်တွဲကို ဖတ်၍ မရပါ</translation>
    </message>
</context>
<context>
    <name>SystemTrayNotificationHandler</name>
    <message>
        <source>Show</source>
        <translation>ပြရန်</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>ချိတ်ဆက်ရန်</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>ချိတ်ဆက်မှု ဖြတ်ရန်</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>ဝဘ်ဆိုက်သို့ သွားရန်</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>ထွက်ရန်</translation>
    </message>
</context>
<context>
    <name>TextFieldWithHeaderType</name>
    <message>
        <source>Show text</source>
        <translation>စာသားကို ပြရန်</translation>
    </message>
    <message>
        <source>Hide text</source>
        <translation>စာသားကို ဖျောက်ရန်</translation>
    </message>
</context>
<context>
    <name>UpdateUiController</name>
    <message>
        <source>Failed to load changelog text</source>
        <translation>ပြောင်းလဲမှုမှတ်တမ်း စာသားကို ဖွင့်၍မရပါ</translation>
    </message>
    <message>
        <source>New version released: %1</source>
        <translation>ဗားရှင်းအသစ် ထွက်ရှိပါပြီ- %1</translation>
    </message>
    <message>
        <source>New version released: %1 (%2)</source>
        <translation>ဗားရှင်းအသစ် ထွက်ရှိပါပြီ- %1 (%2)</translation>
    </message>
    <message>
        <source>The last check for updates failed: %1</source>
        <translation>နောက်ဆုံး အပ်ဒိတ် စစ်ဆေးမှု မအောင်မြင်ပါ- %1</translation>
    </message>
</context>
<context>
    <name>VpnProtocol</name>
    <message>
        <source>Unknown</source>
        <translation>မသိရှိပါ</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>ချိတ်ဆက်မထားပါ</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>ပြင်ဆင်နေသည်</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>ချိတ်ဆက်နေသည်...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>ချိတ်ဆက်ထားသည်</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>ချိတ်ဆက်မှု ဖြတ်နေသည်...</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>ပြန်လည်ချိတ်ဆက်နေသည်...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>အမှား</translation>
    </message>
</context>
<context>
    <name>XrayConfigModel</name>
    <message>
        <source>Port must be in the range of 1 to 65535</source>
        <translation>ပို့တ်သည် 1 မှ 65535 အတွင်း ဖြစ်ရမည်</translation>
    </message>
    <message>
        <source>SNI: enter a valid IP address or domain name</source>
        <translation>SNI- မှန်ကန်သော IP လိပ်စာ သို့မဟုတ် ဒိုမိန်းအမည် ထည့်ပါ</translation>
    </message>
    <message>
        <source>Host: enter a valid IP address or domain name</source>
        <translation>Host- မှန်ကန်သော IP လိပ်စာ သို့မဟုတ် ဒိုမိန်းအမည် ထည့်ပါ</translation>
    </message>
    <message>
        <source>Path must start with &quot;/&quot;</source>
        <translation>Path သည် &quot;/&quot; ဖြင့် စရမည်</translation>
    </message>
</context>
<context>
    <name>XrayConfigSnapshotsModel</name>
    <message>
        <source>The file is too large</source>
        <translation>ဖိုင် ကြီးလွန်းသည်</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>ဖိုင်ကို ဖတ်၍မရပါ</translation>
    </message>
    <message>
        <source>Invalid JSON format</source>
        <translation>JSON ပုံစံ မမှန်ကန်ပါ</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>ဆက်တင်များကို သိမ်း၍မရပါ</translation>
    </message>
    <message>
        <source>The settings could not be deleted</source>
        <translation>ဆက်တင်များကို ဖျက်၍မရပါ</translation>
    </message>
</context>
<context>
    <name>main2</name>
    <message>
        <source>This subscription format is no longer supported</source>
        <translation>ဤစာရင်းသွင်းမှု ပုံစံကို မပံ့ပိုးတော့ပါ</translation>
    </message>
    <message>
        <source>This legacy subscription type can no longer be used to connect in this application version.
Remove the server from the app to continue.</source>
        <translation>ဤစာရင်းသွင်းမှု အမျိုးအစားဟောင်းကို ဤအက်ပ်ဗားရှင်းတွင် ချိတ်ဆက်ရန် အသုံးမပြုနိုင်တော့ပါ။
ဆက်လုပ်ရန် ဆာဗာကို အက်ပ်မှ ဖယ်ရှားပါ။</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>ဆက်လုပ်ရန်</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>မလုပ်တော့ပါ</translation>
    </message>
    <message>
        <source>Cannot remove server during active connection</source>
        <translation>ချိတ်ဆက်ထားစဉ် ဆာဗာကို ဖယ်ရှား၍မရပါ</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>လင့်ခ်ကို ဖွင့်၍မရပါ- %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>ဖိုင်တွဲကို ဖွင့်၍မရပါ- %1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1
%2</source>
        <translation>ဖိုင်ကို သိမ်း၍ မရခဲ့ပါ: %1
%2</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>ဖိုင် သိမ်းပြီးပါပြီ: %1</translation>
    </message>
</context>
</TS>
