/*
 * Edits the report heading held in m_heading, which load() fills from the database when the window
 * is built. Check boxes and address stay in their inputs until save() collects them, while a
 * picture loaded or cleared goes into m_heading at once and counts as unsaved as long as it
 * differs from m_savedLogo. designBase() opens the designer on the base template with the heading
 * as it is on screen, and its save handler stores the template apart from the heading.
 */
#include "reporting/ui/TFrm_Rpt_RaporAyar.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/StatusMessage.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/TemplateLoader.h"
#include "reporting/ui/ReportPrinting.h"

namespace {
// Two screens' rights are involved: saving the heading asks for write on Screen, designing the
// base template for write on DesignScreen, so a user can hold one without the other.
constexpr int Screen = 146;
constexpr int DesignScreen = 121;
} // namespace

TFrm_Rpt_RaporAyar::TFrm_Rpt_RaporAyar(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Rpt_RaporAyar"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Rapor Başlık - Altlık Ayarları"));

    chkLogoEkle = new QCheckBox(QStringLiteral("Raporlara Logo Ekle"), this);
    chkLogoEkle->setObjectName(QStringLiteral("chkLogoEkle"));
    chkAdresEkle = new QCheckBox(QStringLiteral("Raporlara Adres Ekle"), this);
    chkAdresEkle->setObjectName(QStringLiteral("chkAdresEkle"));
    txtAdres = new QPlainTextEdit(this);
    txtAdres->setObjectName(QStringLiteral("txtAdres"));
    txtAdres->setPlaceholderText(QStringLiteral("Raporların başında yazacak firma adresi"));
    txtAdres->setMinimumHeight(90);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFixedSize(260, 140);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    imgLogo->setStyleSheet(QStringLiteral("QLabel { background: white; color: #888; }"));
    btnLogoEkle = Form::button(QStringLiteral("Logo Ekle"), QStringLiteral("btnLogoEkle"));
    btnLogoTemizle = Form::button(QStringLiteral("Logo Temizle"), QStringLiteral("btnLogoTemizle"));
    btnDizayn = Form::button(QStringLiteral("Dizayn"), QStringLiteral("btnDizayn"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *addressBox = new QGroupBox(QStringLiteral("Adres"), this);
    auto *addressLayout = new QVBoxLayout(addressBox);
    addressLayout->addWidget(chkAdresEkle);
    addressLayout->addWidget(txtAdres);
    auto *logoBox = new QGroupBox(QStringLiteral("Logo"), this);
    auto *logoLayout = new QGridLayout(logoBox);
    logoLayout->addWidget(chkLogoEkle, 0, 0, 1, 2);
    logoLayout->addWidget(imgLogo, 1, 0, 1, 2, Qt::AlignCenter);
    logoLayout->addWidget(btnLogoEkle, 2, 0);
    logoLayout->addWidget(btnLogoTemizle, 2, 1);

    auto *root = new QVBoxLayout(this);
    root->addWidget(addressBox);
    root->addWidget(logoBox);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({btnDizayn}, {btnKaydet, btnKapat}));
    resize(480, 520);

    // Choosing or clearing a picture asks for no right because it changes memory only; the right
    // is asked when "Kaydet" stores it.
    Action::connect(btnLogoEkle, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Logo Ekle"), QString(),
                                                          QStringLiteral("JPEG Resim (*.jpg *.jpeg)"));
        if (!path.isEmpty())
            loadPicture(path);
    });
    connect(btnLogoTemizle, &QPushButton::clicked, this, [this] { clearPicture(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    Action::connect(btnDizayn, &QPushButton::clicked, this, {DesignScreen, Rights::Write}, [this] { designBase(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // load() writes into the inputs, so it runs after they are all created, and before
    // watchChanges() so that filling them is not taken for an edit by the user.
    Action::run([this] { load(); });
    watchChanges(this, btnKaydet);
}

bool TFrm_Rpt_RaporAyar::hasUnsavedChanges() const
{
    // The logo is no input: a picture loaded or cleared since the last save counts as well.
    return TFrm_Inherited::hasUnsavedChanges() || m_heading.logo != m_savedLogo;
}


void TFrm_Rpt_RaporAyar::load()
{
    InputLimits::central(*TDataModul::instance(), QStringLiteral("raporayar"), {{txtAdres, QStringLiteral("Adres")}});
    m_heading = ReportCatalog::heading(*TDataModul::instance());
    // The comparison value for hasUnsavedChanges(); it moves on only here and after a successful
    // save.
    m_savedLogo = m_heading.logo;
    // Without a row both default to on.
    chkLogoEkle->setChecked(!m_heading.exists || m_heading.logoOn);
    chkAdresEkle->setChecked(!m_heading.exists || m_heading.addressOn);
    txtAdres->setPlainText(m_heading.address);
    showLogo();
}

// Three outcomes: a picture that decodes is drawn, no bytes give "Logo yok", and bytes that do not
// decode give "Logo okunamadı". In the last case the stored bytes stay in m_heading untouched.
void TFrm_Rpt_RaporAyar::showLogo()
{
    QImage image;
    if (!m_heading.logoBytes().isEmpty())
        image = QImage::fromData(m_heading.logoBytes());
    if (image.isNull()) {
        imgLogo->setPixmap(QPixmap());
        imgLogo->setText(m_heading.logoBytes().isEmpty() ? QStringLiteral("Logo yok") : QStringLiteral("Logo okunamadı"));
        return;
    }
    // The label is 260 x 140, so the picture has 252 x 132 to fit into with its proportions kept:
    // one of 1000 x 500 is scaled by 0.252 to 252 x 126.
    imgLogo->setPixmap(QPixmap::fromImage(image).scaled(imgLogo->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Every check comes before m_heading is touched, so a file that cannot be opened or is refused
// leaves the present logo in place.
void TFrm_Rpt_RaporAyar::loadPicture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::warning(QStringLiteral("Resim dosyası açılamadı: ") + path);
        return;
    }
    const QByteArray bytes = f.readAll();
    // Only JPEG pictures: the bytes must say so, whatever the file is called.
    if (!bytes.startsWith("\xFF\xD8\xFF") || QImage::fromData(bytes, "JPEG").isNull()) {
        Dialogs::warning(QStringLiteral("Logo olarak yalnızca JPEG resim seçilebilir."));
        return;
    }
    // The extension follows the checked content rather than the file name: "a.JPEG" gives ".jpeg",
    // "a.JPG" gives ".jpg", and JPEG bytes in a file called "a.png" give ".jpg" too.
    QString ext = QFileInfo(path).suffix().toLower();
    ext = u'.' + (ext == QLatin1String("jpeg") ? ext : QStringLiteral("jpg"));
    m_heading.setLogo(ext, bytes);
    showLogo();
}

void TFrm_Rpt_RaporAyar::clearPicture()
{
    m_heading.setLogo(QString(), QByteArray());
    showLogo();
}

void TFrm_Rpt_RaporAyar::save()
{
    // Asked before saving, since afterwards the row exists in either case; the answer decides
    // below whether this was the first save.
    const bool existed = ReportCatalog::heading(*TDataModul::instance()).exists;
    m_heading.logoOn = chkLogoEkle->isChecked();
    m_heading.addressOn = chkAdresEkle->isChecked();
    m_heading.address = txtAdres->toPlainText();
    ReportCatalog::saveHeading(*TDataModul::instance(), m_heading);
    m_heading.exists = true;
    // Reached only when saveHeading() did not throw. After a failure the old comparison value and
    // the change marks remain, so the window still counts as unsaved.
    m_savedLogo = m_heading.logo;
    markClean();
    StatusMessage::show(QStringLiteral("Rapor başlık ayarları kaydedildi."));
    // The very first save leads straight on to the base template, for users who may design it.
    if (!existed && Rights::check(DesignScreen, Rights::Write))
        designBase();
}

void TFrm_Rpt_RaporAyar::designBase()
{
    TDataModul &dm = *TDataModul::instance();
    // Read afresh so that the designer starts from the base template stored now, not from the one
    // read when the window opened. The heading values laid over it serve the designer only and are
    // not saved here.
    ReportCatalog::Heading current = ReportCatalog::heading(dm);
    // What is on screen counts, saved or not.
    current.logoOn = chkLogoEkle->isChecked();
    current.addressOn = chkAdresEkle->isChecked();
    current.address = txtAdres->toPlainText();
    current.logo = m_heading.logo;
    Report::ReportTemplate base = Report::ReportTemplate::fromXml(current.baseTemplate);
    // Without a usable stored template the design starts from the built-in frame.
    if (base.isEmpty())
        base = Report::Defaults::frame();
    base.name = QStringLiteral("RAPOR DİZAYN");
    Report::fillNamedObjects(base, QStringLiteral("RAPOR DİZAYN"), current);
    // The designer runs modally, so the temporary empty data sets outlive it. The handler may run
    // several times, once for each save in the designer.
    ReportPrinting::design(this, base, Report::DataSets(), [](const Report::ReportTemplate &designed, QString *error) {
        try {
            // Works on a copy, so the designer keeps its filled objects while the stored text gets
            // neither the heading's values nor the working title.
            Report::ReportTemplate stored = designed;
            Report::clearNamedObjects(stored);
            stored.name.clear();
            ReportCatalog::saveBaseTemplate(*TDataModul::instance(), stored.toXml());
            return true;
        } catch (const DbError &e) {
            *error = e.message();
            return false;
        }
    });
    // Takes over what the designer may have stored, so m_heading does not go on carrying the older
    // template.
    m_heading.baseTemplate = ReportCatalog::heading(dm).baseTemplate;
}
