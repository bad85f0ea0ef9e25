/*
 * Shows and saves the program's settings in six tabs. Inputs that map directly to a settings
 * column are registered under its name in m_edits and m_checks, so load() and save() handle them
 * in loops; the rest is handled field by field. The values live in the settings row of the
 * database, in the program's ini file and in language.ini. Backup targets on the last tab have
 * their own path through loadTarget(), saveTarget() and resetTarget(), with m_targetId naming the
 * row being edited. updateEnabling() needs all tabs to exist.
 */
#include "admin/ui/TFrm_Tool_Ayarlar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QIntValidator>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/BackupTargets.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IniFile.h"
#include "frame/PasswordHash.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"
#include "frame/ui/StatusMessage.h"

namespace {

// The numbering kinds as the "Otomatik Kodlar" tab shows them: caption, switch, series, number.
struct NumberingRow { const char *caption; const char *oto; const char *series; const char *number; };
// series is null for kinds that have only a number, so numberingTab() and updateEnabling() test it
// before use. The names after the caption are settings columns, and the rows appear on the tab in
// this order.
const NumberingRow kNumbering[] = {
    {"Fatura Numarası ", "OtoFaturaNo", "SonFaturaSeri", "SonFaturaNo"},
    {"Cari Kodu", "OtoCariKod", nullptr, "SonCariKod"},
    {"Tesis Sicil No", "OtoTesisSicil", nullptr, "SonTesisSicil"},
    {"Stok Kodu", "OtoStokKod", nullptr, "SonStokKod"},
    {"Tahsilat Makbuz Numarası", "OtoTahsilatKod", nullptr, "SonTahsilatKod"},
    {"İrsaliye Numarası ", "OtoIrsaliyeNo", "SonIrsaliyeSeri", "SonIrsaliyeNo"},
    {"Arıza Fiş Numarası ", "OtoArizaFisNo", "SonArizaFisSeri", "SonArizaFisNo"},
    {"Bakım Fiş Numarası ", "OtoBakimFisNo", "SonBakimFisSeri", "SonBakimFisNo"},
    {"Tedarikçi Kodu", "OtoTedarikKod", nullptr, "SonTedarikKod"},
    {"Montaj Firması Kodu", "OtoMontajKod", nullptr, "SonMontajKod"},
    {"Bakım Teklifi Kodu", "OtoSozBakimKod", nullptr, "SonSozBakimKod"},
    {"E Fatura Numarası ", "OtoEFaturaNo", "SonEFaturaSeri", "SonEFaturaNo"},
};

// Columns whose text is a whole number in the table.
const QStringList kNumberColumns{
    QStringLiteral("KdvOran"), QStringLiteral("SonCariKod"), QStringLiteral("SonTesisSicil"), QStringLiteral("SonTedarikKod"),
    QStringLiteral("SonMontajKod"), QStringLiteral("SonSozBakimKod"), QStringLiteral("SonStokKod"), QStringLiteral("SonFaturaNo"),
    QStringLiteral("SonEFaturaNo"), QStringLiteral("SonIrsaliyeNo"), QStringLiteral("SonArizaFisNo"), QStringLiteral("SonBakimFisNo"),
    QStringLiteral("SonTahsilatKod")};

// key is the name of the box in iniChecks and, behind "chk", its object name. load() and save()
// look the same keys up as literals, so a renamed key has to change there too.
struct IniCheck { const char *key; const char *caption; };
const IniCheck kPrintChecks[] = {
    {"YazdirFaturaBakim", "Bakım Faturası Yazdır"},
    {"YazdirFaturaGiris", "Giriş Faturası Yazdır"},
    {"YazdirFaturaCikis", "Çıkış Faturası Yazdır"},
    {"YazdirIrsaliyeGiris", "Giriş İrsaliyesi Yazdır"},
    {"YazdirIrsaliyeCikis", "Çıkış İrsaliyesi Yazdır"},
    {"YazdirTahsilatMakbuzu", "Tahsilat Makbuzu Yazdır"},
    {"BakimOncesiKalem", "Bakım Öncesi Faturada Bakım Öncesi Kalemleri Ekle"},
    {"EFatura", "E Fatura"},
};

// Allows whole numbers without a sign of up to 18 digits. That many always fit the 64-bit integer
// save() turns them into, whose largest value has 19 digits. An empty text is allowed too.
QValidator *digits(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), parent);
}

} // namespace

TFrm_Tool_Ayarlar::TFrm_Tool_Ayarlar(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_Ayarlar"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Ayarlar"));

    pgAyarlar = new QTabWidget(this);
    pgAyarlar->setObjectName(QStringLiteral("pgAyarlar"));
    pgAyarlar->addTab(languageTab(), QStringLiteral("Dil Ayarları"));
    pgAyarlar->addTab(definitionsTab(), QStringLiteral("Tanımlamalar"));
    pgAyarlar->addTab(numberingTab(), QStringLiteral("Otomatik Kodlar"));
    pgAyarlar->addTab(generalTab(), QStringLiteral("Genel Ayarlar"));
    pgAyarlar->addTab(otherTab(), QStringLiteral("Diğer Ayarlar"));
    // This tab has to stay last: the loop at the end of the constructor leaves out the last tab by
    // its index.
    pgAyarlar->addTab(backupTab(), QStringLiteral("Uzak Bilgisayar Yedeklemesi"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({}, {btnKaydet, btnKapat});
    auto *root = new QVBoxLayout(this);
    root->addWidget(pgAyarlar);
    root->addLayout(buttons);
    resize(900, 640);

    // Saving the settings is tied to the write right of SaveScreen, while the backup targets use
    // the write right of Screen.
    Action::connect(btnKaydet, &QPushButton::clicked, this, {SaveScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after all tabs are built, because load() ends in updateEnabling(), which reaches into
    // inputs of several tabs. The change watching below starts only once the stored values are in.
    Action::run([this] { load(); });
    // The settings ask before closing unsaved; the backup targets are saved on their own ("Ekle").
    for (int tab = 0; tab < pgAyarlar->count() - 1; ++tab)
        watchChanges(pgAyarlar->widget(tab), btnKaydet);
}

// Creates the input for one settings column and registers it in m_edits, which is what makes
// load() and save() handle it. A row below 0 appends a new grid row. With a caption the label
// takes col and the input col + 1; without one the input sits in col itself.
QLineEdit *TFrm_Tool_Ayarlar::addEdit(QGridLayout *grid, const QString &caption, const QString &column, int row, int col)
{
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("txt") + column);
    if (kNumberColumns.contains(column))
        e->setValidator(digits(e));
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption);
        label->setObjectName(QStringLiteral("lbl") + column);
        label->setBuddy(e);
        // The row is fixed before the label goes in: adding the label makes the grid grow, and a
        // second rowCount() would put the input one row lower.
        const int r = row < 0 ? grid->rowCount() : row;
        grid->addWidget(label, r, col);
        grid->addWidget(e, r, col + 1);
    } else {
        grid->addWidget(e, row < 0 ? grid->rowCount() : row, col);
    }
    m_edits.insert(column, e);
    return e;
}

// As with addEdit(), the entry under the column name is what ties the box to load() and save().
QCheckBox *TFrm_Tool_Ayarlar::addCheck(const QString &caption, const QString &column)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(QStringLiteral("chk") + column);
    m_checks.insert(column, c);
    // Also fires while load() sets the boxes; by then all tabs exist, as updateEnabling()
    // requires.
    connect(c, &QCheckBox::toggled, this, [this] { updateEnabling(); });
    return c;
}

QWidget *TFrm_Tool_Ayarlar::languageTab()
{
    auto *tab = new QWidget;
    grdDil = new DataGrid(tab);
    grdDil->setObjectName(QStringLiteral("grdDil"));
    grdDil->setColumns({
        {QStringLiteral("Secili"), QStringLiteral("Kullanılan"), QStringLiteral("colSecili"), true, 80, false, true},
        {QStringLiteral("Dil"), QStringLiteral("Dil"), QStringLiteral("colDil"), true, 200},
        {QStringLiteral("Ulke"), QStringLiteral("Ülke"), QStringLiteral("colUlke"), true, 200},
        {QStringLiteral("Ingilizce"), QStringLiteral("İngilizce Adı"), QStringLiteral("colIngilizce"), true, 200},
        {QStringLiteral("Kod"), QStringLiteral("Kod"), QStringLiteral("colKod"), true, 100},
    });
    // Only the languages the program has a catalogue for can be chosen; the one in use is ticked.
    const LanguageChoice current = LanguageChoice::read(ProgramFolder::path());
    const QList<CatalogueLanguage> languages = catalogueLanguages(ProgramFolder::path());
    // Two passes, because the fallback by locale applies to all rows or to none: whether some
    // catalogue carries the configured name must be known before the first row is built. If one
    // does, only the name decides. If none does, a catalogue is ticked when its locale has the
    // same language as languageId, whatever the territory, so en_US is ticked for en_GB.
    bool currentFound = false;
    for (const CatalogueLanguage &l : languages)
        currentFound = currentFound || l.name.compare(current.language, Qt::CaseInsensitive) == 0;
    QVector<QVector<QVariant>> rows;
    for (const CatalogueLanguage &l : languages) {
        // language.ini names the language; an older file may name only the locale.
        const bool inUse = currentFound ? l.name.compare(current.language, Qt::CaseInsensitive) == 0
                                        : !l.localeName.isEmpty() && QLocale(l.localeName).language() == QLocale(current.languageId).language();
        // The values follow the field list given to setRows() below. Secili is 1 for the language
        // in use; load() looks for that 1 to place the cursor.
        rows.append({inUse ? 1 : 0, l.nativeName, l.territory, l.name, l.localeName});
    }
    grdDil->setRows({QStringLiteral("Secili"), QStringLiteral("Dil"), QStringLiteral("Ulke"), QStringLiteral("Ingilizce"),
                     QStringLiteral("Kod")},
                    rows);
    grdDil->installPopup(QStringLiteral("Tool_Ayarlar_Dil"));
    auto *l = new QVBoxLayout(tab);
    l->addWidget(grdDil);
    return tab;
}

QWidget *TFrm_Tool_Ayarlar::definitionsTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    addEdit(grid, QStringLiteral("Arıza Kodu"), QStringLiteral("ArzKod"));
    addEdit(grid, QStringLiteral("Arıza Açıklama"), QStringLiteral("ArzAck"));
    addEdit(grid, QStringLiteral("Bakım Kodu"), QStringLiteral("BkmKod"));
    addEdit(grid, QStringLiteral("Bakım Açıklama"), QStringLiteral("BkmAck"));
    addEdit(grid, QStringLiteral("Hizmet Kodu"), QStringLiteral("HzmKod"));
    addEdit(grid, QStringLiteral("Hizmet Açıklama"), QStringLiteral("HzmAck"));
    addEdit(grid, QStringLiteral("Kdv Oran %"), QStringLiteral("KdvOran"))->setMaxLength(3);
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget *TFrm_Tool_Ayarlar::numberingTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("<b>Seri</b>")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Sıradaki Numara</b>")), 0, 2);
    // Row 0 holds the headings. Each kind takes one row whether or not it has a series, so its
    // switch, series and number stay side by side.
    int row = 1;
    for (const NumberingRow &n : kNumbering) {
        grid->addWidget(addCheck(QString::fromUtf8(n.caption), QLatin1String(n.oto)), row, 0);
        if (n.series)
            addEdit(grid, QString(), QLatin1String(n.series), row, 1);
        addEdit(grid, QString(), QLatin1String(n.number), row, 2);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return tab;
}

QWidget *TFrm_Tool_Ayarlar::generalTab()
{
    auto *tab = new QWidget;
    auto *root = new QVBoxLayout(tab);
    auto *flags = new QGridLayout;
    // Settings column first, caption second. addCheck() registers the box under the column, so a
    // new flag needs only a line here, provided Settings::columns() lists the column.
    const std::pair<const char *, const char *> checks[] = {
        {"StokMinUyari", "Stok Minimum Adet için uyar"},
        {"OtoBakimEkle", "Bakım Eklendiğinde Otomatik Bakım Ücreti Ekle"},
        {"TeknikEksiklik", "Bakım Eklendiğinde TEKNİK EKSİKLİK Girilmezse Uyar"},
        {"CokluFatura", "Birden Fazla Fatura Tasarımı Kullan"},
        {"CokluIrsaliye", "Birden Fazla İrsaliye Tasarımı Kullan"},
        {"OzetRaporGoster", "Program Açılışında Özet Raporu Göster"},
        {"DovizKurDurum", "Birden Fazla Para Birimi ( Döviz ) Kullan"},
        {"SozlesmeOtoPasifEt", "Sözleşme Tarihi Geçenleri Otomatik Pasif Et"},
        {"EFaturaMobil", "Mobilden E Fatura Otomatik Kesilsin"},
    };
    int i = 0;
    for (const auto &[column, caption] : checks) {
        flags->addWidget(addCheck(QString::fromUtf8(caption), QLatin1String(column)), i / 2, i % 2);
        ++i;
    }
    root->addLayout(flags);

    auto *money = new QHBoxLayout;
    auto *lblKurus = new QLabel(QStringLiteral("Parasal Alanlar Kuruş Hane"));
    lblKurus->setObjectName(QStringLiteral("lblKurusHane"));
    spnKurusHane = new QSpinBox;
    spnKurusHane->setObjectName(QStringLiteral("spnKurusHane"));
    spnKurusHane->setRange(0, 9);
    // This 2 and the one in moneyFormat(2) below belong together: the signal that keeps the format
    // in step with the number is connected only afterwards.
    spnKurusHane->setValue(2);
    money->addWidget(lblKurus);
    money->addWidget(spnKurusHane);
    auto *format = new QLineEdit(Settings::moneyFormat(2));
    format->setObjectName(QStringLiteral("txtKurusFormat"));
    m_edits.insert(QStringLiteral("KurusFormat"), format);
    money->addWidget(format);
    money->addStretch();
    root->addLayout(money);
    // A new number of decimals overwrites the format, one typed by hand included. load() therefore
    // blocks this signal and sets the stored format itself.
    connect(spnKurusHane, &QSpinBox::valueChanged, this, [this](int decimals) {
        edit(QStringLiteral("KurusFormat"))->setText(Settings::moneyFormat(decimals));
    });

    auto *barcode = new QGroupBox(QStringLiteral("Tesis Barkod Tanımlama"));
    barcode->setObjectName(QStringLiteral("grpBarkod"));
    auto *bl = new QGridLayout(barcode);
    bl->addWidget(addCheck(QStringLiteral("Tesislere Otomatik Barkod Ver"), QStringLiteral("OtoTesisBarkod")), 0, 0, 1, 3);
    rbGenelBarkod = new QRadioButton(QStringLiteral("Genel Barkod"));
    rbGenelBarkod->setObjectName(QStringLiteral("rbGenelBarkod"));
    rbBolumBarkod = new QRadioButton(QStringLiteral("Asansör Bölümlerine Göre"));
    rbBolumBarkod->setObjectName(QStringLiteral("rbBolumBarkod"));
    auto *group = new QButtonGroup(barcode);
    group->addButton(rbGenelBarkod);
    group->addButton(rbBolumBarkod);
    rbGenelBarkod->setChecked(true);
    bl->addWidget(rbGenelBarkod, 1, 0);
    bl->addWidget(rbBolumBarkod, 1, 1);
    chkBarkodM = new QCheckBox(QStringLiteral("Makina Dairesi"));
    chkBarkodM->setObjectName(QStringLiteral("chkBarkodM"));
    // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
    chkBarkodK = new QCheckBox(QStringLiteral("Kuyu Dibi && Kuyu"));
    chkBarkodK->setObjectName(QStringLiteral("chkBarkodK"));
    chkBarkodU = new QCheckBox(QStringLiteral("Kabin ve Durak Kapıları"));
    chkBarkodU->setObjectName(QStringLiteral("chkBarkodU"));
    bl->addWidget(chkBarkodM, 2, 0);
    bl->addWidget(chkBarkodK, 2, 1);
    bl->addWidget(chkBarkodU, 2, 2);
    // One signal is enough for the pair: the button group is exclusive, so changing the choice
    // toggles rbBolumBarkod either way.
    connect(rbBolumBarkod, &QRadioButton::toggled, this, [this] { updateEnabling(); });
    root->addWidget(barcode);

    auto *mail = new QGroupBox(QStringLiteral("Arıza E-Posta Bildirimi"));
    auto *ml = new QGridLayout(mail);
    ml->addWidget(addCheck(QStringLiteral("Tesis için 2 den fazla Arıza Olduğunda otomatik E-Posta gönder"),
                           QStringLiteral("ArizaEPostaGonder")), 0, 0, 1, 2);
    // The entries are read in load(), after an empty first one that means no sender.
    cmbArizaEPostaGonderen = Form::addRow(ml, QStringLiteral("Gönderen Hesap"), new QComboBox, QStringLiteral("cmbArizaEPostaGonderen"));
    addEdit(ml, QStringLiteral("Alıcı E-Posta"), QStringLiteral("ArizaEPostaAlan"));
    root->addWidget(mail);
    root->addStretch();
    return tab;
}

QWidget *TFrm_Tool_Ayarlar::otherTab()
{
    auto *tab = new QWidget;
    auto *root = new QVBoxLayout(tab);
    auto *backup = new QGroupBox(QStringLiteral("Yedekleme"));
    auto *bl = new QGridLayout(backup);
    txtYedekPath = Form::lineEdit(bl, QStringLiteral("Yedekleme Dizini"), QStringLiteral("txtYedekPath"));
    btnYedekPath = Form::button(QStringLiteral("..."), QStringLiteral("btnYedekPath"));
    bl->addWidget(btnYedekPath, bl->rowCount() - 1, 2);
    txtYedekSilGun = Form::lineEdit(bl, QStringLiteral("Günden Eski Yedekleri Sil"), QStringLiteral("txtYedekSilGun"));
    txtYedekSilGun->setValidator(digits(txtYedekSilGun));
    auto *noBackup = new QCheckBox(QStringLiteral("Otomatik Yedeklemeyi İptal Et"));
    noBackup->setObjectName(QStringLiteral("chkYedekAlma"));
    // Kept in iniChecks and not in m_checks, because the value is stored through
    // Settings::writeIni() and not in the settings row. The caption is a negative: a ticked box
    // cancels the automatic backup.
    iniChecks.insert(QStringLiteral("YedekAlma"), noBackup);
    bl->addWidget(noBackup, bl->rowCount(), 1);
    root->addWidget(backup);
    connect(btnYedekPath, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Vin-Koral Yedekleme Dizini : "), txtYedekPath->text());
        // An empty result means the dialog was cancelled; the path then stays.
        if (!dir.isEmpty())
            txtYedekPath->setText(dir);
    });

    auto *print = new QGroupBox(QStringLiteral("Bu Bilgisayara Ait Ayarlar"));
    auto *pl = new QGridLayout(print);
    int i = 0;
    for (const IniCheck &c : kPrintChecks) {
        auto *box = new QCheckBox(QString::fromUtf8(c.caption));
        box->setObjectName(QStringLiteral("chk") + QLatin1String(c.key));
        iniChecks.insert(QLatin1String(c.key), box);
        pl->addWidget(box, i / 2, i % 2);
        ++i;
    }
    root->addWidget(print);

    auto *web = new QGroupBox(QStringLiteral("WEB Modülü Veri Gönderme"));
    auto *wl = new QGridLayout(web);
    wl->addWidget(addCheck(QStringLiteral("Web Modülü için verileri otomatik gönder"), QStringLiteral("OtoWebGonder")), 0, 0, 1, 3);
    addEdit(wl, QStringLiteral("Server URL"), QStringLiteral("WebServerURL"));
    QLineEdit *code = addEdit(wl, QStringLiteral("Web Şifre"), QStringLiteral("WebCodec"));
    btnSifreUret = Form::button(QStringLiteral("Şifre Üret"), QStringLiteral("btnSifreUret"));
    // addEdit() has just appended the code input as the last row, so rowCount() - 1 puts the
    // button beside it.
    wl->addWidget(btnSifreUret, wl->rowCount() - 1, 2);
    // The generated text only replaces what the input shows; it is stored when the settings are
    // saved.
    connect(btnSifreUret, &QPushButton::clicked, this, [code] { code->setText(PasswordHash::generate(12)); });
    root->addWidget(web);

    // A value the mobile side keeps here; shown nowhere, kept as it is.
    auto *hidden = new QLineEdit(tab);
    hidden->setObjectName(QStringLiteral("txtMobilKontrol"));
    hidden->hide();
    // The entry in m_edits carries the value through: load() reads it into the hidden input, and
    // save() takes it from there like other text columns.
    m_edits.insert(QStringLiteral("MobilKontrol"), hidden);
    root->addStretch();
    return tab;
}

QWidget *TFrm_Tool_Ayarlar::backupTab()
{
    auto *tab = new QWidget;
    auto *root = new QVBoxLayout(tab);
    auto *head = new QLabel(QStringLiteral("!!! Bu Bölümdeki Ayarlar ile Ana Makina üzerinden Yedekleme Alınacaktır !!!"));
    head->setObjectName(QStringLiteral("lblYedekBaslik"));
    head->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    root->addWidget(head);
    grdYedek = new DataGrid(tab);
    grdYedek->setObjectName(QStringLiteral("grdYedek"));
    // Id has to be among the columns: activating a row reads it to load the target, and
    // saveTarget() selects the saved row by it.
    grdYedek->setColumns({
        {QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId"), false},
        {QStringLiteral("TanimAdi"), QStringLiteral("Tanım Adı"), QStringLiteral("colTanimAdi"), true, 160},
        {QStringLiteral("Sunucu"), QStringLiteral("Adres"), QStringLiteral("colSunucu"), true, 160},
        {QStringLiteral("User"), QStringLiteral("Kullanıcı"), QStringLiteral("colUser"), true, 120},
        {QStringLiteral("Klasor"), QStringLiteral("Klasör"), QStringLiteral("colKlasor"), true, 160},
        {QStringLiteral("Saat"), QStringLiteral("Saat"), QStringLiteral("colSaat"), true, 60},
    });
    grdYedek->installPopup(QStringLiteral("Tool_Ayarlar_Yedek"));
    root->addWidget(grdYedek, 1);

    auto *grid = new QGridLayout;
    txtTanimAdi = Form::lineEdit(grid, QStringLiteral("Tanım Adı"), QStringLiteral("txtTanimAdi"));
    cmbTip = Form::addRow(grid, QStringLiteral("Tipi"), new QComboBox, QStringLiteral("cmbTip"));
    // The position of an entry is the target type: saveTarget() stores currentIndex() in Tip and
    // updateEnabling() compares it with the BackupTargets constants, so the order here must follow
    // those constants.
    cmbTip->addItems({QStringLiteral("Yerel"), QStringLiteral("Ftp"), QStringLiteral("SSH"), QStringLiteral("Google Drive"),
                      QStringLiteral("Dropbox")});
    txtSunucu = Form::lineEdit(grid, QStringLiteral("Adres"), QStringLiteral("txtSunucu"));
    txtPort = Form::lineEdit(grid, QStringLiteral("Port"), QStringLiteral("txtPort"));
    txtPort->setValidator(new QIntValidator(0, 65535, txtPort));
    txtUser = Form::lineEdit(grid, QStringLiteral("Kullanıcı"), QStringLiteral("txtUser"));
    txtPass = Form::lineEdit(grid, QStringLiteral("Şifre"), QStringLiteral("txtPass"), true);
    txtKlasor = Form::lineEdit(grid, QStringLiteral("Klasör"), QStringLiteral("txtKlasor"));
    txtSaat = Form::lineEdit(grid, QStringLiteral("Saat"), QStringLiteral("txtSaat"));
    txtSaat->setInputMask(QStringLiteral("99:99"));
    txtSilgun = Form::lineEdit(grid, QStringLiteral("Günden Eski Yedekleri Sil"), QStringLiteral("txtSilgun"));
    txtSilgun->setValidator(new QIntValidator(0, 9999, txtSilgun));
    auto *days = new QGroupBox(QStringLiteral("  Günler  "));
    auto *dl = new QHBoxLayout(days);
    // Day 0 is Monday. The position here, the number in the object name and the index into
    // Target::days are the same, so the order cannot change in one place alone.
    const char *dayNames[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    for (int d = 0; d < 7; ++d) {
        auto *box = new QCheckBox(QString::fromUtf8(dayNames[d]));
        box->setObjectName(QStringLiteral("chkGun%1").arg(d));
        chkGunler << box;
        dl->addWidget(box);
    }
    grid->addWidget(days, grid->rowCount(), 0, 1, 2);

    btnZipSifre = Form::button(QStringLiteral("Zip Dosya Şifresi"), QStringLiteral("btnZipSifre"));
    pnlZip = new QGroupBox(QStringLiteral("Zip Dosya Şifresi"));
    pnlZip->setObjectName(QStringLiteral("pnlZip"));
    auto *zl = new QGridLayout(pnlZip);
    txtZipSifre = Form::lineEdit(zl, QStringLiteral("Zip Dosyası Açma Şifresi"), QStringLiteral("txtZipSifre"), true);
    txtZipAciklama = Form::lineEdit(zl, QStringLiteral("Zip Açıklama (   Şifrenizi Unutmanız Durumunda Size Hatırlacak Bir Açıklamada Olabilir   )"),
                                    QStringLiteral("txtZipAciklama"));
    auto *zipClose = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnZipKapat"));
    zl->addWidget(zipClose, zl->rowCount(), 1, Qt::AlignRight);
    // The zip fields stay hidden until the button asks for them. Hiding the panel does not clear
    // them, and saveTarget() stores their text whether it is open or not.
    pnlZip->hide();
    connect(btnZipSifre, &QPushButton::clicked, pnlZip, &QWidget::show);
    connect(zipClose, &QPushButton::clicked, pnlZip, &QWidget::hide);

    chkYeniKayit = new QCheckBox(QStringLiteral("Yeni Olarak Kaydet"));
    chkYeniKayit->setObjectName(QStringLiteral("chkYeniKayit"));
    btnYedekEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnYedekEkle"));
    btnYedekVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnYedekVazgec"));
    auto *bar = Form::buttonRow({btnZipSifre}, {chkYeniKayit, btnYedekEkle, btnYedekVazgec});
    root->addLayout(grid);
    root->addWidget(pnlZip);
    root->addLayout(bar);

    // activated reports choices made by the user, not setCurrentIndex(), so loading a stored
    // target does not raise the message. Choosing one of the last two types puts the box back to
    // Local, and the enabled states are then worked out for that.
    connect(cmbTip, qOverload<int>(&QComboBox::activated), this, [this](int kind) {
        if (kind == BackupTargets::GoogleDrive || kind == BackupTargets::Dropbox) {
            Dialogs::messageBox(QStringLiteral("Bu Seçenek Yapım Aşamasındadır"), Dialogs::Information);
            cmbTip->setCurrentIndex(BackupTargets::Local);
        }
        updateEnabling();
    });
    connect(grdYedek, &DataGrid::rowActivated, this, [this] {
        Action::run([this] { loadTarget(grdYedek->currentValue(QStringLiteral("Id")).toInt()); });
    });
    Action::connect(btnYedekEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveTarget(); });
    connect(btnYedekVazgec, &QPushButton::clicked, this, [this] { resetTarget(); });
    return tab;
}

// Works the states out anew from the current inputs and keeps nothing between calls, so it can
// follow any change. It uses the looked-up inputs without a null check, so each name in kNumbering
// and each literal below must have been registered by then.
void TFrm_Tool_Ayarlar::updateEnabling()
{
    // Series and number only while their numbering is switched on.
    for (const NumberingRow &n : kNumbering) {
        const bool on = check(QLatin1String(n.oto))->isChecked();
        if (n.series)
            edit(QLatin1String(n.series))->setEnabled(on);
        edit(QLatin1String(n.number))->setEnabled(on);
    }
    // The three boxes count only when barcodes go by lift section. Disabled boxes keep their
    // ticks, and save() still stores them.
    const bool byPart = rbBolumBarkod->isChecked();
    for (QCheckBox *c : {chkBarkodM, chkBarkodK, chkBarkodU})
        c->setEnabled(byPart);
    const bool mail = check(QStringLiteral("ArizaEPostaGonder"))->isChecked();
    cmbArizaEPostaGonderen->setEnabled(mail);
    edit(QStringLiteral("ArizaEPostaAlan"))->setEnabled(mail);
    const bool web = check(QStringLiteral("OtoWebGonder"))->isChecked();
    edit(QStringLiteral("WebServerURL"))->setEnabled(web);
    edit(QStringLiteral("WebCodec"))->setEnabled(web);
    btnSifreUret->setEnabled(web);
    const int kind = cmbTip->currentIndex();
    // The comparison relies on the order of the types: Local, Ftp and Ssh come before the two
    // cloud services. The address is thus open for a local target too, while the port needs Ftp or
    // Ssh.
    txtSunucu->setEnabled(kind <= BackupTargets::Ssh);
    txtPort->setEnabled(kind == BackupTargets::Ftp || kind == BackupTargets::Ssh);
    txtKlasor->setEnabled(kind != BackupTargets::Local);
    txtUser->setEnabled(kind != BackupTargets::Local);
    txtPass->setEnabled(kind != BackupTargets::Local);
}

// Tries the English name first and the locale code second, so both "English" and "en_GB" can find
// their row. An empty text is not tried as a code, since it could match a catalogue that has no
// locale.
bool TFrm_Tool_Ayarlar::selectLanguage(const QString &nameOrLocale)
{
    return grdDil->selectWhere(QStringLiteral("Ingilizce"), nameOrLocale)
        || (!nameOrLocale.isEmpty() && grdDil->selectWhere(QStringLiteral("Kod"), nameOrLocale));
}

// The current row is the choice, not the Secili column, which languageTab() filled with the
// language in use.
QString TFrm_Tool_Ayarlar::selectedLanguage() const
{
    return grdDil->currentValue(QStringLiteral("Ingilizce")).toString();
}

void TFrm_Tool_Ayarlar::load()
{
    TDataModul &dm = *TDataModul::instance();
    // The row as it is in the table now (another workstation may have saved since the login).
    Settings::load(dm);
    const ProgramSettings &s = Settings::current();
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it)
        it.value()->setText(s.row.value(it.key()).toString());
    // A box whose state does not change emits no toggled, so the dependent inputs cannot rely on
    // these calls alone; updateEnabling() follows at the end.
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it)
        it.value()->setChecked(s.flag(it.key()));
    // Unblocked, a changed number of decimals would overwrite KurusFormat through the handler in
    // generalTab(). The format is then set from kurusFormat(), replacing the raw text the loop
    // above put in.
    spnKurusHane->blockSignals(true);
    spnKurusHane->setValue(s.kurusHane());
    spnKurusHane->blockSignals(false);
    edit(QStringLiteral("KurusFormat"))->setText(s.kurusFormat());
    (s.integer(QStringLiteral("TesisBarkodTip")) == 1 ? rbBolumBarkod : rbGenelBarkod)->setChecked(true);
    // One letter for each ticked part: "MU" ticks the first and the third box and leaves the
    // second empty.
    const QString parts = s.text(QStringLiteral("BarkodTip"));
    chkBarkodM->setChecked(parts.contains(u'M'));
    chkBarkodK->setChecked(parts.contains(u'K'));
    chkBarkodU->setChecked(parts.contains(u'U'));

    // Cleared first, so that a repeated load() does not double the entries.
    cmbArizaEPostaGonderen->clear();
    cmbArizaEPostaGonderen->addItem(QString());
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT GonderenAdi FROM ") + dm.central(QStringLiteral("eposta_ayarlar")) + QStringLiteral(" ORDER BY GonderenAdi"));
    while (q.next())
        cmbArizaEPostaGonderen->addItem(q.value(0).toString());
    // In a box that cannot be edited this selects the matching entry. A sender that is no longer
    // in the table matches none, and the box stays on the empty first entry.
    cmbArizaEPostaGonderen->setCurrentText(s.text(QStringLiteral("ArizaEPostaGonderen")));

    txtYedekPath->setText(QDir::toNativeSeparators(s.YedekPath));
    txtYedekSilGun->setText(s.YedekSilGun);
    iniChecks.value(QStringLiteral("YedekAlma"))->setChecked(s.YedekAlma);
    // These keys must exist in iniChecks: for an unknown key value() returns a null pointer, which
    // the loop would dereference.
    const std::pair<const char *, bool> ini[] = {
        {"YazdirFaturaBakim", s.YazdirFaturaBakim}, {"YazdirFaturaGiris", s.YazdirFaturaGiris},
        {"YazdirFaturaCikis", s.YazdirFaturaCikis}, {"YazdirIrsaliyeGiris", s.YazdirIrsaliyeGiris},
        {"YazdirIrsaliyeCikis", s.YazdirIrsaliyeCikis}, {"YazdirTahsilatMakbuzu", s.YazdirTahsilatMakbuzu},
        {"BakimOncesiKalem", s.BakimOncesiKalem}, {"EFatura", s.EFatura}};
    for (const auto &[key, value] : ini)
        iniChecks.value(QLatin1String(key))->setChecked(value);

    // The row ticked in languageTab() becomes the current one. If none is ticked, no row may stay
    // current, or save() would take it for a choice.
    if (!grdDil->selectWhere(QStringLiteral("Secili"), 1))
        grdDil->clearCurrent();
    // The reference for save(): only a selection that differs from this name counts as a language
    // change.
    m_openedLanguage = selectedLanguage();

    Query targets = BackupTargets::listQuery(dm);
    grdYedek->load(targets);
    resetTarget();
    updateEnabling();

    // No input takes more text than its column holds.
    QList<InputLimits::Field> fields;
    // m_edits already pairs each input with its column, so an input added through addEdit() gets
    // its limit without a change here.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        fields.append({it.value(), it.key()});
    InputLimits::central(dm, QStringLiteral("ayarlar"), fields);
    InputLimits::central(dm, QStringLiteral("yedekleme"),
                         {{txtTanimAdi, QStringLiteral("TanimAdi")}, {txtSunucu, QStringLiteral("Sunucu")},
                          {txtUser, QStringLiteral("User")}, {txtPass, QStringLiteral("Pass")},
                          {txtKlasor, QStringLiteral("Klasor")}, {txtZipSifre, QStringLiteral("ZipSifre")},
                          {txtZipAciklama, QStringLiteral("ZipAciklama")}});
}

// Works in a fixed order: required fields, the language question, the settings row, the ini file,
// language.ini, then a reload. Each part is written before the next begins, and accept() is
// reached only after all of them, so on an error the window stays open with the typed values.
void TFrm_Tool_Ayarlar::save()
{
    // Numbers the settings need are typed, never taken as 0 from an empty field.
    Require::text(this, edit(QStringLiteral("KdvOran")), QStringLiteral("Kdv Oranı Giriniz!"));
    for (const NumberingRow &n : kNumbering)
        if (check(QLatin1String(n.oto))->isChecked())
            Require::text(this, edit(QLatin1String(n.number)),
                          QString::fromUtf8(n.caption).trimmed() + QStringLiteral(" için Sıradaki Numarayı Giriniz!"));
    const QString language = selectedLanguage();
    // With no current row the name is empty, which counts as no change and also skips language.ini
    // below.
    const bool languageChanged = !language.isEmpty() && language != m_openedLanguage;
    if (languageChanged
        && Dialogs::messageBox(catText(QStringLiteral("OnayDilAyarlariDegisiyor")), Dialogs::Question) != Dialogs::Yes) {
        // After a refusal the cursor returns to the language the window opened with, or to no row
        // if there was none. Nothing has been written at this point.
        if (m_openedLanguage.isEmpty() || !selectLanguage(m_openedLanguage))
            grdDil->clearCurrent();
        return;
    }
    try {
        QVariantMap row;
        // Walks the columns Settings lists, not the inputs, so a registered input outside that
        // list does not enter the row. A column with neither an input nor a box is passed over.
        // Number columns go in as integers: "0042" becomes 42 and an empty text 0, which is why
        // the required numbers are checked above.
        for (const QString &c : Settings::columns()) {
            if (QLineEdit *e = edit(c))
                row.insert(c, kNumberColumns.contains(c) ? QVariant(e->text().trimmed().toLongLong()) : QVariant(e->text().trimmed()));
            else if (QCheckBox *b = check(c))
                row.insert(c, b->isChecked() ? 1 : 0);
        }
        // Written as 1 on each save; this window has no input for it.
        row.insert(QStringLiteral("OtoSMSGonder"), 1);
        // The inputs of these columns are not in m_edits or m_checks, so they are added by hand.
        row.insert(QStringLiteral("KurusHane"), spnKurusHane->value());
        row.insert(QStringLiteral("TesisBarkodTip"), rbBolumBarkod->isChecked() ? 1 : 0);
        // All three ticked give "MKU", none gives an empty text. load() looks for each letter on
        // its own, so their order carries no meaning.
        QString parts;
        if (chkBarkodM->isChecked()) parts += u'M';
        if (chkBarkodK->isChecked()) parts += u'K';
        if (chkBarkodU->isChecked()) parts += u'U';
        row.insert(QStringLiteral("BarkodTip"), parts);
        row.insert(QStringLiteral("ArizaEPostaGonderen"), cmbArizaEPostaGonderen->currentText().trimmed());
        TDataModul &dm = *TDataModul::instance();
        Settings::saveRow(dm, row);

        // Starts from a copy of the current settings, so members without an input in this window
        // go to writeIni() with the values they have.
        ProgramSettings s = Settings::current();
        s.YedekPath = txtYedekPath->text().trimmed();
        s.YedekSilGun = txtYedekSilGun->text().trimmed().isEmpty() ? QStringLiteral("0") : txtYedekSilGun->text().trimmed();
        s.YedekAlma = iniChecks.value(QStringLiteral("YedekAlma"))->isChecked();
        s.YazdirFaturaBakim = iniChecks.value(QStringLiteral("YazdirFaturaBakim"))->isChecked();
        s.YazdirFaturaGiris = iniChecks.value(QStringLiteral("YazdirFaturaGiris"))->isChecked();
        s.YazdirFaturaCikis = iniChecks.value(QStringLiteral("YazdirFaturaCikis"))->isChecked();
        s.YazdirIrsaliyeGiris = iniChecks.value(QStringLiteral("YazdirIrsaliyeGiris"))->isChecked();
        s.YazdirIrsaliyeCikis = iniChecks.value(QStringLiteral("YazdirIrsaliyeCikis"))->isChecked();
        s.YazdirTahsilatMakbuzu = iniChecks.value(QStringLiteral("YazdirTahsilatMakbuzu"))->isChecked();
        s.BakimOncesiKalem = iniChecks.value(QStringLiteral("BakimOncesiKalem"))->isChecked();
        s.EFatura = iniChecks.value(QStringLiteral("EFatura"))->isChecked();
        // A failed write becomes an exception, so it skips the remaining parts and ends in the
        // handlers below. toStdString() encodes as UTF-8 and the handler reads it back with
        // fromUtf8(), which keeps the Turkish letters intact.
        if (!Settings::writeIni(s))
            throw std::runtime_error(QStringLiteral("Ayarlar.ini yazılamadı").toStdString());

        if (!language.isEmpty()) {
            IniFile lang;
            // Read before it is changed, so the test for an existing languageId below sees what
            // the file holds.
            lang.load(ProgramFolder::path() + QStringLiteral("language.ini"));
            const QString locale = grdDil->currentValue(QStringLiteral("Kod")).toString();
            lang.setValue(QStringLiteral("language"), QStringLiteral("language"), language);
            // A language kept keeps its locale (en_GB stays en_GB); a new one takes its own.
            if (!locale.isEmpty() && (languageChanged || !lang.hasKey(QStringLiteral("language"), QStringLiteral("languageId"))))
                lang.setValue(QStringLiteral("language"), QStringLiteral("languageId"), locale);
            if (!lang.save(ProgramFolder::path() + QStringLiteral("language.ini")))
                throw std::runtime_error(QStringLiteral("language.ini yazılamadı").toStdString());
            Catalogue::instance().load(ProgramFolder::path(), language);
        }
        QString why;
        if (!Settings::load(dm, &why))
            throw std::runtime_error(why.toStdString());
        if (languageChanged)
            Dialogs::messageBox(catText(QStringLiteral("BilgiDilDegisti")), Dialogs::Information);
        StatusMessage::show(QStringLiteral("Genel ayarlar kaydedildi."));
        accept();
    } catch (const DbError &e) {
        Dialogs::messageBox(QStringLiteral("Hata : ") + e.message(), Dialogs::Error);
    } catch (const std::exception &e) {
        Dialogs::messageBox(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), Dialogs::Error);
    }
}

// Fills the fields with the defaults of a fresh Target and ends the editing of a stored one:
// m_targetId goes back to 0 and the box for saving as new is ticked, so the next save uses id 0.
void TFrm_Tool_Ayarlar::resetTarget()
{
    const BackupTargets::Target fresh;
    m_targetId = 0;
    txtTanimAdi->clear();
    cmbTip->setCurrentIndex(fresh.Tip);
    txtSunucu->clear();
    txtPort->setText(QString::number(fresh.Port));
    txtUser->clear();
    txtPass->clear();
    txtKlasor->clear();
    txtSaat->setText(fresh.Saat);
    txtSilgun->setText(QString::number(fresh.Silgun));
    for (int d = 0; d < 7; ++d)
        chkGunler[d]->setChecked(fresh.days[size_t(d)]);
    txtZipSifre->clear();
    txtZipAciklama->clear();
    chkYeniKayit->setChecked(true);
    // Setting the type from code does not emit activated, so the enabled states are refreshed by
    // hand.
    updateEnabling();
}

// Opens a stored target for editing. If no row is found for the id, for example because it was
// deleted elsewhere since the list was read, the fields and m_targetId stay as they are.
void TFrm_Tool_Ayarlar::loadTarget(int id)
{
    const auto t = BackupTargets::load(*TDataModul::instance(), id);
    if (!t)
        return;
    m_targetId = t->id;
    txtTanimAdi->setText(t->TanimAdi);
    cmbTip->setCurrentIndex(t->Tip);
    txtSunucu->setText(t->Sunucu);
    txtPort->setText(QString::number(t->Port));
    txtUser->setText(t->User);
    txtPass->setText(t->Pass);
    txtKlasor->setText(t->Klasor);
    txtSaat->setText(t->Saat);
    txtSilgun->setText(QString::number(t->Silgun));
    for (int d = 0; d < 7; ++d)
        chkGunler[d]->setChecked(t->days[size_t(d)]);
    txtZipSifre->setText(t->ZipSifre);
    txtZipAciklama->setText(t->ZipAciklama);
    // Unticked, so that saving goes to the loaded row; ticking it again saves the fields as a new
    // target.
    chkYeniKayit->setChecked(false);
    updateEnabling();
}

void TFrm_Tool_Ayarlar::saveTarget()
{
    // updateEnabling() leaves the port open only for Ftp and Ssh, so its enabled state tells
    // whether it is required.
    if (txtPort->isEnabled())
        Require::text(this, txtPort, QStringLiteral("Port Giriniz!"));
    BackupTargets::Target t;
    // 0 stands for a new target. Without the tick the id is that of the row loaded last, or again
    // 0 if resetTarget() ran since.
    t.id = chkYeniKayit->isChecked() ? 0 : m_targetId;
    t.TanimAdi = txtTanimAdi->text();
    t.Tip = cmbTip->currentIndex();
    t.Sunucu = txtSunucu->text();
    t.Port = txtPort->text().toInt();
    t.User = txtUser->text();
    t.Pass = txtPass->text();
    t.Klasor = txtKlasor->text();
    t.Saat = txtSaat->text();
    t.Silgun = txtSilgun->text().toInt();
    for (int d = 0; d < 7; ++d)
        t.days[size_t(d)] = chkGunler[d]->isChecked();
    t.ZipSifre = txtZipSifre->text();
    t.ZipAciklama = txtZipAciklama->text();
    TDataModul &dm = *TDataModul::instance();
    // The returned id is needed to find the target in the reloaded grid, as t.id is 0 for a new
    // one.
    const int id = BackupTargets::save(dm, t);
    Query targets = BackupTargets::listQuery(dm);
    grdYedek->load(targets);
    grdYedek->selectWhere(QStringLiteral("Id"), id);
    // Also clears m_targetId, so a further save does not go to the target just stored unless its
    // row is activated again.
    resetTarget();
}
