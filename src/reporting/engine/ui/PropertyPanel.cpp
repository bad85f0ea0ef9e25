/*
 * Builds an editor with three pages, for objects, a band and the page, and shows one of them at a
 * time. The show functions copy template values into the widgets with m_loading set; the edit
 * lambdas and emit helpers check that flag, so user changes go out as a property name and a value
 * while loading stays silent. The panel doesn't write the template: a receiver applies the edit
 * and may call a show function again. A ColorButton likewise separates a colour picked by the user
 * from one set by code.
 */
#include "reporting/engine/ui/PropertyPanel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "reporting/engine/ui/DesignerIcons.h"

namespace ReportDesign {

namespace {

QDoubleSpinBox *mmSpin(double min, double max, const QString &name)
{
    auto *s = new QDoubleSpinBox;
    s->setObjectName(name);
    s->setRange(min, max);
    s->setDecimals(2);
    s->setSingleStep(0.5);
    s->setSuffix(QStringLiteral(" mm"));
    // With tracking off, valueChanged waits for Enter, a step or the loss of focus. Otherwise
    // typing 125 would report 1, 12 and 125 as three edits.
    s->setKeyboardTracking(false);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s->setAccelerated(true);
    return s;
}

QToolButton *toggle(Icons::Kind icon, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}

QGroupBox *group(const QString &title, const QString &name)
{
    auto *g = new QGroupBox(title);
    g->setObjectName(name);
    return g;
}

// Installs the form as the layout of the given widget, which then owns it, so showObjects() can
// find it again through layout() and hide single rows.
QFormLayout *form(QWidget *on)
{
    auto *f = new QFormLayout(on);
    f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    f->setContentsMargins(8, 6, 8, 8);
    f->setHorizontalSpacing(10);
    f->setVerticalSpacing(5);
    return f;
}

// Wraps the widgets in one container, which becomes their parent, so that a form row can hold them
// as a single field. The trailing stretch takes up the spare width and keeps them together on the
// left.
QWidget *row(std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (QWidget *x : widgets)
        l->addWidget(x);
    if (stretch)
        l->addStretch(1);
    return w;
}

} // namespace

// --- colour button ----------------------------------------------------------------------------

ColorButton::ColorButton(const QString &title, bool allowNone, QWidget *parent)
    : QToolButton(parent)
    , m_title(title)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(28, 14));
    setMinimumWidth(100);
    setToolTip(title);
    // Without a menu the whole button opens the dialog. With one, the main part still does and the
    // arrow part offers the menu, where transparent is expressed by an invalid QColor.
    if (allowNone) {
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("Renk Seç…"), this, &ColorButton::choose);
        menu->addAction(QStringLiteral("Saydam"), this, [this] {
            // setColor() is silent, so the pick has to be emitted here; unlike choose(), this
            // reports even when the button is already transparent.
            setColor(QColor());
            emit colorPicked(QColor());
        });
        setMenu(menu);
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
    setColor(Qt::black);
}

// Stores the colour and redraws swatch and caption without emitting, which lets showObjects() load
// colours without causing an edit. An invalid colour stands for transparent and gets the chequer
// of 7 px squares: (0, 0) gives 0 and white, (7, 0) gives 1 and grey, (7, 7) gives 2 and white
// again.
void ColorButton::setColor(const QColor &colour)
{
    m_colour = colour;
    QPixmap swatch(28, 14);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    if (colour.isValid()) {
        p.fillRect(swatch.rect(), colour);
    } else {
        // Transparent: a chequer.
        for (int x = 0; x < 28; x += 7)
            for (int y = 0; y < 14; y += 7)
                p.fillRect(x, y, 7, 7, ((x + y) / 7) % 2 ? QColor(0xDD, 0xDD, 0xDD) : Qt::white);
    }
    p.setPen(QColor(0x60, 0x6C, 0x7A));
    // The outline of drawRect() reaches one pixel past the given width and height, so 27 × 13
    // keeps the right and bottom lines inside the 28 × 14 pixmap.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIcon(QIcon(swatch));
    setText(colour.isValid() ? colour.name().toUpper() : QStringLiteral("Saydam"));
}

// A cancelled dialog returns an invalid colour and changes nothing, and picking the present colour
// again isn't reported either. From transparent the dialog opens on white; accepting white still
// counts as a change, because it differs from the invalid colour.
void ColorButton::choose()
{
    const QColor chosen = QColorDialog::getColor(m_colour.isValid() ? m_colour : QColor(Qt::white), this, m_title);
    if (chosen.isValid() && chosen != m_colour) {
        setColor(chosen);
        emit colorPicked(chosen);
    }
}

// --- panel ------------------------------------------------------------------------------------

PropertyPanel::PropertyPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblTitle = new QLabel;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("QLabel { background: #2E4A6B; color: white; font-weight: bold; padding: 6px 8px; }"));
    outer->addWidget(lblTitle);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // The order matters: buildPagePage() also sets the width of combo boxes that the object and
    // band builders create. The pages start without a parent and are adopted when they enter the
    // layout below.
    buildObjectPage();
    buildBandPage();
    buildPagePage();
    layout->addWidget(pnlObject);
    layout->addWidget(pnlBand);
    layout->addWidget(pnlPage);
    layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    pnlObject->hide();
    pnlBand->hide();
}

void PropertyPanel::buildObjectPage()
{
    pnlObject = new QWidget;
    pnlObject->setObjectName(QStringLiteral("pnlObject"));
    auto *v = new QVBoxLayout(pnlObject);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    // Name and place.
    auto *general = group(QStringLiteral("Nesne"), QStringLiteral("grpObject"));
    auto *f = form(general);
    txtName = new QLineEdit;
    txtName->setObjectName(QStringLiteral("txtName"));
    f->addRow(QStringLiteral("Ad"), txtName);
    // X and Y may be negative, so an object can start left of or above its band's corner; width
    // and height can't.
    spnX = mmSpin(-500, 2000, QStringLiteral("spnX"));
    spnY = mmSpin(-500, 2000, QStringLiteral("spnY"));
    spnW = mmSpin(0, 2000, QStringLiteral("spnW"));
    spnH = mmSpin(0, 2000, QStringLiteral("spnH"));
    f->addRow(QStringLiteral("Sol (X)"), spnX);
    f->addRow(QStringLiteral("Üst (Y)"), spnY);
    f->addRow(QStringLiteral("Genişlik"), spnW);
    f->addRow(QStringLiteral("Yükseklik"), spnH);
    v->addWidget(general);

    // Text or value, with its format.
    grpText = group(QStringLiteral("İçerik"), QStringLiteral("grpText"));
    auto *tv = new QVBoxLayout(grpText);
    tv->setContentsMargins(8, 6, 8, 8);
    lblText = new QLabel(QStringLiteral("Metin ve ifadeler ([Veri.\"Alan\"])"));
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setStyleSheet(QStringLiteral("color: #4A5A6E;"));
    lblText->setWordWrap(true);
    tv->addWidget(lblText);
    memText = new QPlainTextEdit;
    memText->setObjectName(QStringLiteral("memText"));
    memText->setTabChangesFocus(true);
    memText->setFixedHeight(86);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(9);
    memText->setFont(mono);
    tv->addWidget(memText);
    auto *ff = new QFormLayout;
    // This form sits inside the group's vertical layout, so grpText->layout() wouldn't lead to it;
    // the pointer is kept for showing and hiding its two rows.
    m_formatRows = ff;
    ff->setContentsMargins(0, 4, 0, 0);
    cmbFormat = new QComboBox;
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    // The item data is the kind as it stands in a format string before the colon; the empty one
    // means no format. composeFormat() and splitFormat() convert between these two boxes and the
    // stored string.
    cmbFormat->addItem(QStringLiteral("Biçimsiz"), QString());
    cmbFormat->addItem(QStringLiteral("Para (1.234,56)"), QStringLiteral("money"));
    cmbFormat->addItem(QStringLiteral("Sayı (desenle)"), QStringLiteral("number"));
    cmbFormat->addItem(QStringLiteral("Tamsayı (1.235)"), QStringLiteral("integer"));
    cmbFormat->addItem(QStringLiteral("Tarih"), QStringLiteral("date"));
    cmbFormat->addItem(QStringLiteral("Tarih ve saat"), QStringLiteral("datetime"));
    cmbFormat->addItem(QStringLiteral("Saat"), QStringLiteral("time"));
    txtFormatPattern = new QLineEdit;
    txtFormatPattern->setObjectName(QStringLiteral("txtFormatPattern"));
    txtFormatPattern->setPlaceholderText(QStringLiteral("#,##0.00"));
    ff->addRow(QStringLiteral("Biçim"), cmbFormat);
    ff->addRow(QStringLiteral("Desen"), txtFormatPattern);
    tv->addLayout(ff);
    v->addWidget(grpText);

    // Font.
    grpFont = group(QStringLiteral("Yazı Tipi"), QStringLiteral("grpFont"));
    f = form(grpFont);
    cmbFont = new QFontComboBox;
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setMinimumContentsLength(10);
    cmbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    f->addRow(QStringLiteral("Yazı tipi"), cmbFont);
    spnFontSize = new QDoubleSpinBox;
    spnFontSize->setObjectName(QStringLiteral("spnFontSize"));
    spnFontSize->setRange(3, 96);
    spnFontSize->setDecimals(1);
    spnFontSize->setSingleStep(0.5);
    spnFontSize->setSuffix(QStringLiteral(" pt"));
    spnFontSize->setKeyboardTracking(false);
    btnBold = toggle(Icons::Bold, QStringLiteral("Kalın"), QStringLiteral("btnBold"));
    btnItalic = toggle(Icons::Italic, QStringLiteral("İtalik"), QStringLiteral("btnItalic"));
    btnUnderline = toggle(Icons::Underline, QStringLiteral("Altı çizili"), QStringLiteral("btnUnderline"));
    spnFontSize->setMaximumWidth(80);
    f->addRow(QStringLiteral("Boyut"), row({spnFontSize, btnBold, btnItalic, btnUnderline}));
    v->addWidget(grpFont);

    // Alignment.
    grpAlign = group(QStringLiteral("Hizalama"), QStringLiteral("grpAlign"));
    f = form(grpAlign);
    grpHAlign = new QButtonGroup(this);
    grpVAlign = new QButtonGroup(this);
    // The Qt alignment flag doubles as the button's id in its group: idClicked then delivers the
    // value to report, and showObjects() finds the button by its flag. Horizontal and vertical
    // buttons need separate groups, since an exclusive group allows one checked button at a time.
    const struct
    {
        Icons::Kind icon;
        const char *tip;
        const char *name;
        int align;
        bool vertical;
    } aligns[] = {
        {Icons::TextLeft, "Sola yasla", "btnAlignLeft", Qt::AlignLeft, false},
        {Icons::TextCenter, "Ortala", "btnAlignCenter", Qt::AlignHCenter, false},
        {Icons::TextRight, "Sağa yasla", "btnAlignRight", Qt::AlignRight, false},
        {Icons::TextJustify, "İki yana yasla", "btnAlignJustify", Qt::AlignJustify, false},
        {Icons::TextTop, "Üste", "btnAlignTop", Qt::AlignTop, true},
        {Icons::TextMiddle, "Dikeyde ortala", "btnAlignMiddle", Qt::AlignVCenter, true},
        {Icons::TextBottom, "Alta", "btnAlignBottom", Qt::AlignBottom, true},
    };
    QList<QWidget *> hButtons, vButtons;
    for (const auto &a : aligns) {
        QToolButton *b = toggle(a.icon, QString::fromUtf8(a.tip), QString::fromLatin1(a.name));
        (a.vertical ? grpVAlign : grpHAlign)->addButton(b, a.align);
        (a.vertical ? vButtons : hButtons) << b;
    }
    auto *hRow = new QWidget;
    auto *hl = new QHBoxLayout(hRow);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(2);
    for (QWidget *b : hButtons)
        hl->addWidget(b);
    hl->addSpacing(10);
    for (QWidget *b : vButtons)
        hl->addWidget(b);
    hl->addStretch(1);
    f->addRow(hRow);
    chkWordWrap = new QCheckBox(QStringLiteral("Sözcükleri alt satıra kaydır"));
    chkWordWrap->setObjectName(QStringLiteral("chkWordWrap"));
    chkCanGrow = new QCheckBox(QStringLiteral("Metne göre uzayabilir"));
    chkCanGrow->setObjectName(QStringLiteral("chkCanGrow"));
    f->addRow(chkWordWrap);
    f->addRow(chkCanGrow);
    v->addWidget(grpAlign);

    // Colours.
    grpColours = group(QStringLiteral("Renkler"), QStringLiteral("grpColours"));
    f = form(grpColours);
    btnColor = new ColorButton(QStringLiteral("Yazı / çizim rengi"), false);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnBackground = new ColorButton(QStringLiteral("Arka plan rengi"), true);
    btnBackground->setObjectName(QStringLiteral("btnBackground"));
    f->addRow(QStringLiteral("Renk"), btnColor);
    f->addRow(QStringLiteral("Arka plan"), btnBackground);
    v->addWidget(grpColours);

    // Frame and lines.
    grpFrame = group(QStringLiteral("Çerçeve ve Çizgi"), QStringLiteral("grpFrame"));
    f = form(grpFrame);
    btnFrameLeft = toggle(Icons::FrameLeft, QStringLiteral("Sol kenar"), QStringLiteral("btnFrameLeft"));
    btnFrameTop = toggle(Icons::FrameTop, QStringLiteral("Üst kenar"), QStringLiteral("btnFrameTop"));
    btnFrameRight = toggle(Icons::FrameRight, QStringLiteral("Sağ kenar"), QStringLiteral("btnFrameRight"));
    btnFrameBottom = toggle(Icons::FrameBottom, QStringLiteral("Alt kenar"), QStringLiteral("btnFrameBottom"));
    btnFrameAll = toggle(Icons::FrameAll, QStringLiteral("Dört kenar"), QStringLiteral("btnFrameAll"));
    btnFrameNone = toggle(Icons::FrameNone, QStringLiteral("Çerçevesiz"), QStringLiteral("btnFrameNone"));
    // These two are commands that set the four side buttons, so they mustn't stay pressed
    // themselves.
    btnFrameAll->setCheckable(false);
    btnFrameNone->setCheckable(false);
    auto *sep = new QLabel(QStringLiteral(" "));
    pnlFrameSides = row({btnFrameLeft, btnFrameTop, btnFrameRight, btnFrameBottom, sep, btnFrameAll, btnFrameNone});
    f->addRow(QStringLiteral("Kenarlar"), pnlFrameSides);
    spnFrameWidth = mmSpin(0, 20, QStringLiteral("spnFrameWidth"));
    spnFrameWidth->setSingleStep(0.1);
    f->addRow(QStringLiteral("Çizgi kalınlığı"), spnFrameWidth);
    btnFrameColor = new ColorButton(QStringLiteral("Çizgi rengi"), false);
    btnFrameColor->setObjectName(QStringLiteral("btnFrameColor"));
    f->addRow(QStringLiteral("Çizgi rengi"), btnFrameColor);
    v->addWidget(grpFrame);

    // Barcode.
    grpBarcode = group(QStringLiteral("Barkod"), QStringLiteral("grpBarcode"));
    f = form(grpBarcode);
    cmbBarcodeKind = new QComboBox;
    cmbBarcodeKind->setObjectName(QStringLiteral("cmbBarcodeKind"));
    cmbBarcodeKind->addItem(QStringLiteral("Code 128"), QStringLiteral("Code128"));
    cmbBarcodeKind->addItem(QStringLiteral("EAN-13"), QStringLiteral("EAN13"));
    f->addRow(QStringLiteral("Barkod türü"), cmbBarcodeKind);
    chkShowText = new QCheckBox(QStringLiteral("Değeri barkodun altında yaz"));
    chkShowText->setObjectName(QStringLiteral("chkShowText"));
    f->addRow(chkShowText);
    v->addWidget(grpBarcode);

    // Picture.
    grpPicture = group(QStringLiteral("Resim"), QStringLiteral("grpPicture"));
    auto *pv = new QVBoxLayout(grpPicture);
    pv->setContentsMargins(8, 6, 8, 8);
    lblPicture = new QLabel;
    lblPicture->setObjectName(QStringLiteral("lblPicture"));
    lblPicture->setWordWrap(true);
    lblPicture->setStyleSheet(QStringLiteral("color: #4A5A6E;"));
    pv->addWidget(lblPicture);
    btnLoadPicture = new QPushButton(QStringLiteral("Resim Yükle…"));
    btnLoadPicture->setObjectName(QStringLiteral("btnLoadPicture"));
    btnClearPicture = new QPushButton(QStringLiteral("Resmi Temizle"));
    btnClearPicture->setObjectName(QStringLiteral("btnClearPicture"));
    pv->addWidget(row({btnLoadPicture, btnClearPicture}));
    chkKeepAspect = new QCheckBox(QStringLiteral("En-boy oranını koru"));
    chkKeepAspect->setObjectName(QStringLiteral("chkKeepAspect"));
    pv->addWidget(chkKeepAspect);
    v->addWidget(grpPicture);

    // What the user does is reported; loading values is not.
    auto edited = [this](const QString &property, const QVariant &value) {
        // valueChanged and textChanged also fire when code sets a value. Without this check,
        // loading an object with x = 10 would send that 10 back as an edit.
        if (!m_loading)
            emit objectEdited(property, value);
    };
    // editingFinished also fires when the box just loses the focus, so the text is compared with
    // m_name, the name last loaded by showObjects(), and an untouched name isn't reported.
    connect(txtName, &QLineEdit::editingFinished, this, [this, edited] {
        if (txtName->text() != m_name)
            edited(QStringLiteral("name"), txtName->text());
    });
    const QList<QPair<QDoubleSpinBox *, QString>> spins{{spnX, QStringLiteral("x")},
                                                        {spnY, QStringLiteral("y")},
                                                        {spnW, QStringLiteral("w")},
                                                        {spnH, QStringLiteral("h")},
                                                        {spnFontSize, QStringLiteral("fontSize")},
                                                        {spnFrameWidth, QStringLiteral("frameWidth")}};
    for (const auto &s : spins)
        connect(s.first, &QDoubleSpinBox::valueChanged, this, [edited, s](double v) { edited(s.second, v); });
    // The text is reported on every change, key by key; showObjects() therefore avoids resetting a
    // text that is already shown.
    connect(memText, &QPlainTextEdit::textChanged, this, [this, edited] { edited(QStringLiteral("text"), memText->toPlainText()); });
    connect(cmbFormat, &QComboBox::activated, this, [this] {
        const QString kind = cmbFormat->currentData().toString();
        // Kind and pattern form one property, so reports are held back while the pattern box is
        // adjusted, and a single emitFormat() follows once the flag is off again. Choosing number
        // with an empty box fills in the pattern and reports number:#,##0.00; choosing money
        // afterwards clears and disables the box and reports money.
        m_loading = true;
        if (kind == QLatin1String("number") && txtFormatPattern->text().trimmed().isEmpty())
            txtFormatPattern->setText(QStringLiteral("#,##0.00"));
        else if (kind != QLatin1String("number") && kind != QLatin1String("date"))
            txtFormatPattern->clear();
        txtFormatPattern->setEnabled(kind == QLatin1String("number") || kind == QLatin1String("date"));
        txtFormatPattern->setPlaceholderText(kind == QLatin1String("date") ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("#,##0.00"));
        m_loading = false;
        emitFormat();
    });
    connect(txtFormatPattern, &QLineEdit::editingFinished, this, &PropertyPanel::emitFormat);
    connect(cmbFont, &QComboBox::activated, this, [this, edited] { edited(QStringLiteral("fontFamily"), cmbFont->currentFont().family()); });
    connect(btnBold, &QToolButton::clicked, this, [edited](bool on) { edited(QStringLiteral("bold"), on); });
    connect(btnItalic, &QToolButton::clicked, this, [edited](bool on) { edited(QStringLiteral("italic"), on); });
    connect(btnUnderline, &QToolButton::clicked, this, [edited](bool on) { edited(QStringLiteral("underline"), on); });
    connect(grpHAlign, &QButtonGroup::idClicked, this, [edited](int id) { edited(QStringLiteral("hAlign"), id); });
    connect(grpVAlign, &QButtonGroup::idClicked, this, [edited](int id) { edited(QStringLiteral("vAlign"), id); });
    connect(chkWordWrap, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("wordWrap"), on); });
    connect(chkCanGrow, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("canGrow"), on); });
    connect(btnColor, &ColorButton::colorPicked, this, [edited](const QColor &c) { edited(QStringLiteral("color"), c); });
    connect(btnBackground, &ColorButton::colorPicked, this, [edited](const QColor &c) { edited(QStringLiteral("background"), c); });
    connect(btnFrameColor, &ColorButton::colorPicked, this, [edited](const QColor &c) { edited(QStringLiteral("frameColor"), c); });
    // The four sides share one property, so a click on one of them sends the combined state of all
    // four.
    for (QToolButton *b : {btnFrameLeft, btnFrameTop, btnFrameRight, btnFrameBottom})
        connect(b, &QToolButton::clicked, this, &PropertyPanel::emitFrame);
    // setChecked() doesn't raise clicked, so the four changes lead to the one report made at the
    // end.
    connect(btnFrameAll, &QToolButton::clicked, this, [this] {
        for (QToolButton *b : {btnFrameLeft, btnFrameTop, btnFrameRight, btnFrameBottom})
            b->setChecked(true);
        emitFrame();
    });
    connect(btnFrameNone, &QToolButton::clicked, this, [this] {
        for (QToolButton *b : {btnFrameLeft, btnFrameTop, btnFrameRight, btnFrameBottom})
            b->setChecked(false);
        emitFrame();
    });
    connect(cmbBarcodeKind, &QComboBox::activated, this, [this, edited] { edited(QStringLiteral("barcodeKind"), cmbBarcodeKind->currentData()); });
    connect(chkShowText, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("showText"), on); });
    connect(chkKeepAspect, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("keepAspect"), on); });
    // Forwarded as requests: the panel opens no file itself and shows the new picture when
    // showObjects() is next called with it.
    connect(btnLoadPicture, &QPushButton::clicked, this, &PropertyPanel::loadPictureRequested);
    connect(btnClearPicture, &QPushButton::clicked, this, &PropertyPanel::clearPictureRequested);
}

void PropertyPanel::buildBandPage()
{
    pnlBand = new QWidget;
    pnlBand->setObjectName(QStringLiteral("pnlBand"));
    auto *v = new QVBoxLayout(pnlBand);
    v->setContentsMargins(0, 0, 0, 0);
    auto *g = group(QStringLiteral("Bant"), QStringLiteral("grpBand"));
    auto *f = form(g);
    lblBandType = new QLabel;
    lblBandType->setObjectName(QStringLiteral("lblBandType"));
    f->addRow(QStringLiteral("Tür"), lblBandType);
    txtBandName = new QLineEdit;
    txtBandName->setObjectName(QStringLiteral("txtBandName"));
    f->addRow(QStringLiteral("Ad"), txtBandName);
    spnBandHeight = mmSpin(0, 1000, QStringLiteral("spnBandHeight"));
    f->addRow(QStringLiteral("Yükseklik"), spnBandHeight);
    cmbDataSet = new QComboBox;
    cmbDataSet->setObjectName(QStringLiteral("cmbDataSet"));
    // A data set that isn't in the list can be typed, and NoInsert keeps such names from becoming
    // list entries. The box must be editable before lineEdit() is used below, since otherwise it
    // has none.
    cmbDataSet->setEditable(true);
    cmbDataSet->setInsertPolicy(QComboBox::NoInsert);
    f->addRow(QStringLiteral("Veri kümesi"), cmbDataSet);
    txtGroup = new QLineEdit;
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    txtGroup->setPlaceholderText(QStringLiteral("Veri.\"Alan\""));
    f->addRow(QStringLiteral("Grup ifadesi"), txtGroup);
    chkBandGrow = new QCheckBox(QStringLiteral("İçeriğe göre uzayabilir"));
    chkBandGrow->setObjectName(QStringLiteral("chkBandGrow"));
    f->addRow(chkBandGrow);
    chkNewPage = new QCheckBox(QStringLiteral("Her birinden önce yeni sayfa"));
    chkNewPage->setObjectName(QStringLiteral("chkNewPage"));
    f->addRow(chkNewPage);
    btnBandUp = new QToolButton;
    btnBandUp->setObjectName(QStringLiteral("btnBandUp"));
    btnBandDown = new QToolButton;
    btnBandDown->setObjectName(QStringLiteral("btnBandDown"));
    btnBandDelete = new QToolButton;
    btnBandDelete->setObjectName(QStringLiteral("btnBandDelete"));
    for (QToolButton *b : {btnBandUp, btnBandDown, btnBandDelete})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    f->addRow(row({btnBandUp, btnBandDown, btnBandDelete}));
    v->addWidget(g);

    auto edited = [this](const QString &property, const QVariant &value) {
        if (!m_loading)
            emit bandEdited(property, value);
    };
    connect(txtBandName, &QLineEdit::editingFinished, this, [this, edited] {
        if (txtBandName->text() != m_bandName)
            edited(QStringLiteral("name"), txtBandName->text());
    });
    connect(spnBandHeight, &QDoubleSpinBox::valueChanged, this, [edited](double h) { edited(QStringLiteral("height"), h); });
    // One choice may arrive twice, from activated and again from editingFinished when the focus
    // leaves. Storing the name in m_dataSet before reporting makes the second call find no
    // difference. Outer spaces are dropped first, so a name typed with a trailing space equals the
    // one without.
    auto dataSetChosen = [this, edited] {
        const QString set = cmbDataSet->currentText().trimmed();
        if (set != m_dataSet) {
            m_dataSet = set;
            edited(QStringLiteral("dataSet"), set);
        }
    };
    connect(cmbDataSet, &QComboBox::activated, this, dataSetChosen);
    connect(cmbDataSet->lineEdit(), &QLineEdit::editingFinished, this, dataSetChosen);
    connect(txtGroup, &QLineEdit::editingFinished, this, [this, edited] {
        if (txtGroup->text() != m_group)
            edited(QStringLiteral("groupExpression"), txtGroup->text());
    });
    connect(chkBandGrow, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("canGrow"), on); });
    connect(chkNewPage, &QCheckBox::clicked, this, [edited](bool on) { edited(QStringLiteral("startNewPage"), on); });
}

void PropertyPanel::buildPagePage()
{
    pnlPage = new QWidget;
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    auto *v = new QVBoxLayout(pnlPage);
    v->setContentsMargins(0, 0, 0, 0);
    auto *g = group(QStringLiteral("Rapor"), QStringLiteral("grpReport"));
    auto *f = form(g);
    txtReportName = new QLineEdit;
    txtReportName->setObjectName(QStringLiteral("txtReportName"));
    f->addRow(QStringLiteral("Rapor adı"), txtReportName);
    v->addWidget(g);
    auto *p = group(QStringLiteral("Sayfa"), QStringLiteral("grpPage"));
    f = form(p);
    cmbPaper = new QComboBox;
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    // The caption rounds to whole millimetres, so A4 reads 210 × 297; the data is the QPageSize id
    // that showPage() looks up and that is reported as the size.
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::A6, QPageSize::B5, QPageSize::Letter,
                                           QPageSize::Legal, QPageSize::Executive, QPageSize::EnvelopeDL, QPageSize::EnvelopeC5}) {
        const QSizeF s = QPageSize(id).size(QPageSize::Millimeter);
        cmbPaper->addItem(QStringLiteral("%1 (%2 × %3 mm)").arg(QPageSize::name(id)).arg(s.width(), 0, 'f', 0).arg(s.height(), 0, 'f', 0),
                          int(id));
    }
    f->addRow(QStringLiteral("Kağıt"), cmbPaper);
    // These boxes ask for the room of about ten characters instead of their longest entry. A long
    // data set name or paper caption would otherwise widen the content, and the scroll area has no
    // horizontal bar to reach the hidden part.
    for (QComboBox *c : {cmbPaper, cmbFormat, cmbDataSet, cmbBarcodeKind}) {
        c->setMinimumContentsLength(10);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    cmbOrientation = new QComboBox;
    cmbOrientation->setObjectName(QStringLiteral("cmbOrientation"));
    cmbOrientation->addItem(QStringLiteral("Dikey"), int(QPageLayout::Portrait));
    cmbOrientation->addItem(QStringLiteral("Yatay"), int(QPageLayout::Landscape));
    f->addRow(QStringLiteral("Yön"), cmbOrientation);
    spnMarginLeft = mmSpin(0, 200, QStringLiteral("spnMarginLeft"));
    spnMarginTop = mmSpin(0, 200, QStringLiteral("spnMarginTop"));
    spnMarginRight = mmSpin(0, 200, QStringLiteral("spnMarginRight"));
    spnMarginBottom = mmSpin(0, 200, QStringLiteral("spnMarginBottom"));
    f->addRow(QStringLiteral("Sol kenar boşluğu"), spnMarginLeft);
    f->addRow(QStringLiteral("Üst kenar boşluğu"), spnMarginTop);
    f->addRow(QStringLiteral("Sağ kenar boşluğu"), spnMarginRight);
    f->addRow(QStringLiteral("Alt kenar boşluğu"), spnMarginBottom);
    v->addWidget(p);
    auto *hint = new QLabel(QStringLiteral("Bir nesneyi ya da bandı seçerek özelliklerini burada değiştirin. "
                                           "Alanları soldaki listeden sayfaya sürükleyin."));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #5A6A7E; padding: 4px;"));
    v->addWidget(hint);

    auto edited = [this](const QString &property, const QVariant &value) {
        if (!m_loading)
            emit pageEdited(property, value);
    };
    connect(txtReportName, &QLineEdit::editingFinished, this, [this, edited] {
        if (txtReportName->text() != m_reportName)
            edited(QStringLiteral("name"), txtReportName->text());
    });
    connect(cmbPaper, &QComboBox::activated, this, [this, edited] { edited(QStringLiteral("size"), cmbPaper->currentData()); });
    connect(cmbOrientation, &QComboBox::activated, this, [this, edited] { edited(QStringLiteral("orientation"), cmbOrientation->currentData()); });
    const QList<QPair<QDoubleSpinBox *, QString>> margins{{spnMarginLeft, QStringLiteral("marginLeft")},
                                                          {spnMarginTop, QStringLiteral("marginTop")},
                                                          {spnMarginRight, QStringLiteral("marginRight")},
                                                          {spnMarginBottom, QStringLiteral("marginBottom")}};
    for (const auto &m : margins)
        connect(m.first, &QDoubleSpinBox::valueChanged, this, [edited, m](double v) { edited(m.second, v); });
}

// Replaces the list but keeps the shown text, which clear() would empty. That text may be missing
// from the new names; an editable box shows it all the same. The empty first entry lets the user
// choose no data set. m_dataSet isn't changed, so the refresh doesn't count as an edit.
void PropertyPanel::setDataSetNames(const QStringList &names)
{
    m_loading = true;
    const QString current = cmbDataSet->currentText();
    cmbDataSet->clear();
    cmbDataSet->addItem(QString());
    cmbDataSet->addItems(names);
    cmbDataSet->setCurrentText(current);
    m_loading = false;
}

// A default action gives its button the text, icon and enabled state and keeps them in step, so
// the caller controls when moving or deleting is possible. The buttons don't take ownership of the
// actions, and until this call they are blank.
void PropertyPanel::setBandActions(QAction *up, QAction *down, QAction *remove)
{
    btnBandUp->setDefaultAction(up);
    btnBandDown->setDefaultAction(down);
    btnBandDelete->setDefaultAction(remove);
}

void PropertyPanel::showPage(const Report::ReportTemplate &report)
{
    m_showing = Showing::Page;
    // Set before the pages are switched: hiding an editor that has the focus can fire its
    // editingFinished, which would go out as an edit after the selection has moved on.
    m_loading = true;
    pnlObject->hide();
    pnlBand->hide();
    pnlPage->show();
    lblTitle->setText(QStringLiteral("Sayfa"));
    m_reportName = report.name;
    // The box is left alone when it has the focus and already shows this name, since setText()
    // would move the cursor to the end and clear the undo history under the user's hands.
    if (!txtReportName->hasFocus() || txtReportName->text() != report.name)
        txtReportName->setText(report.name);
    const int paper = cmbPaper->findData(int(report.page.size));
    // A paper outside the fixed list is appended so that the box can show it; the lookup below
    // then finds it by id. It stays in the list, so the next call with the same paper adds
    // nothing.
    if (paper < 0) {
        const QSizeF s = QPageSize(report.page.size).size(QPageSize::Millimeter);
        cmbPaper->addItem(QStringLiteral("%1 (%2 × %3 mm)").arg(QPageSize::name(report.page.size)).arg(s.width(), 0, 'f', 0).arg(s.height(), 0, 'f', 0),
                          int(report.page.size));
    }
    cmbPaper->setCurrentIndex(cmbPaper->findData(int(report.page.size)));
    cmbOrientation->setCurrentIndex(cmbOrientation->findData(int(report.page.orientation)));
    // setValue() clamps to the range of the box: a margin of 250 mm shows as 200. With m_loading
    // set this is display only, and the template keeps its 250.
    spnMarginLeft->setValue(report.page.margins.left());
    spnMarginTop->setValue(report.page.margins.top());
    spnMarginRight->setValue(report.page.margins.right());
    spnMarginBottom->setValue(report.page.margins.bottom());
    m_loading = false;
}

// Shows one band and remembers its name, data set and group expression, the values against which
// the line edits later decide whether the user changed something. Boxes that don't apply to the
// band's type are disabled, not hidden, so a stored value stays readable.
void PropertyPanel::showBand(const Report::Band &band)
{
    m_showing = Showing::Band;
    m_loading = true;
    pnlObject->hide();
    pnlPage->hide();
    pnlBand->show();
    lblTitle->setText(Report::ReportTemplate::bandTypeCaption(band.type) + QStringLiteral(": ") + band.name);
    lblBandType->setText(Report::ReportTemplate::bandTypeCaption(band.type));
    m_bandName = band.name;
    if (txtBandName->text() != band.name)
        txtBandName->setText(band.name);
    spnBandHeight->setValue(band.height);
    m_dataSet = band.dataSet;
    cmbDataSet->setCurrentText(band.dataSet);
    cmbDataSet->setEnabled(band.repeatsPerRow());
    m_group = band.groupExpression;
    if (txtGroup->text() != band.groupExpression)
        txtGroup->setText(band.groupExpression);
    // The expression is open for group headers alone; the page break further down is open for
    // master data and group headers.
    txtGroup->setEnabled(band.type == Report::BandType::GroupHeader);
    chkBandGrow->setChecked(band.canGrow);
    chkNewPage->setChecked(band.startNewPage);
    chkNewPage->setEnabled(band.type == Report::BandType::MasterData || band.type == Report::BandType::GroupHeader);
    m_loading = false;
}

// Shows the values of o, which stands for the whole selection of count objects. An edit names just
// a property and a value, so the receiver decides which objects it applies to. Groups and rows are
// shown by type, but hidden widgets are loaded as well, so none keeps the value of an earlier
// object.
void PropertyPanel::showObjects(const Report::ReportObject &o, int count)
{
    using Report::ObjectType;
    m_showing = Showing::Objects;
    m_loading = true;
    pnlBand->hide();
    pnlPage->hide();
    pnlObject->show();
    const QString kind = Report::ReportTemplate::objectTypeCaption(o.type);
    lblTitle->setText(count > 1 ? QStringLiteral("%1 nesne seçili (ilki: %2)").arg(count).arg(o.name) : kind + QStringLiteral(": ") + o.name);

    m_name = o.name;
    // The name can be edited for a single object only; other properties stay open when several are
    // selected.
    txtName->setEnabled(count == 1);
    if (txtName->text() != o.name)
        txtName->setText(o.name);
    spnX->setValue(o.rect.x());
    spnY->setValue(o.rect.y());
    spnW->setValue(o.rect.width());
    spnH->setValue(o.rect.height());

    const bool text = o.type == ObjectType::Text;
    const bool codes = o.type == ObjectType::Barcode || o.type == ObjectType::QrCode;
    const bool picture = o.type == ObjectType::Picture;
    grpText->setVisible(text || codes || picture);
    lblText->setText(text      ? QStringLiteral("Metin ve ifadeler ([Veri.\"Alan\"])")
                     : picture ? QStringLiteral("Gömülü resim yoksa resmi veren alan ([Veri.\"Alan\"])")
                               : QStringLiteral("Kodlanacak değer ([Veri.\"Alan\"] ya da sabit)"));
    // A receiver that answers each key press by calling this again arrives here with the same
    // text. Setting it anew would throw the cursor to the start and empty the undo history in the
    // middle of typing.
    if (memText->toPlainText() != o.text)
        memText->setPlainText(o.text);
    m_formatRows->setRowVisible(cmbFormat, text);
    m_formatRows->setRowVisible(txtFormatPattern, text);
    const auto [formatKind, pattern] = splitFormat(o.format);
    int fi = cmbFormat->findData(formatKind);
    // A kind missing from the list is displayed as the first entry, no format; the object's own
    // format isn't touched by that.
    if (fi < 0)
        fi = 0;
    cmbFormat->setCurrentIndex(fi);
    if (!txtFormatPattern->hasFocus() || txtFormatPattern->text() != pattern)
        txtFormatPattern->setText(pattern);
    txtFormatPattern->setEnabled(formatKind == QLatin1String("number") || formatKind == QLatin1String("date"));
    txtFormatPattern->setPlaceholderText(formatKind == QLatin1String("date") ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("#,##0.00"));

    // A barcode can show its value as text, so it keeps the font group; a QR code doesn't.
    grpFont->setVisible(text || o.type == ObjectType::Barcode);
    cmbFont->setCurrentFont(QFont(o.fontFamily));
    spnFontSize->setValue(o.fontSize);
    btnBold->setChecked(o.bold);
    btnItalic->setChecked(o.italic);
    btnUnderline->setChecked(o.underline);

    grpAlign->setVisible(text);
    // Splits the combined flags into a horizontal and a vertical part. For AlignRight |
    // AlignBottom, h holds the right flag and v the bottom flag, which are also the ids of the two
    // buttons to check.
    const int h = int(o.alignment & Qt::AlignHorizontal_Mask);
    const int v = int(o.alignment & Qt::AlignVertical_Mask);
    // The flags are tested in turn, centre first, and without a match the left button is taken.
    // Passing h straight to button() could find nothing, as the mask may leave a second flag such
    // as AlignAbsolute beside AlignRight. Checking a button releases the former one and raises no
    // idClicked.
    if (QAbstractButton *b = grpHAlign->button(h & Qt::AlignHCenter ? int(Qt::AlignHCenter) : h & Qt::AlignRight ? int(Qt::AlignRight)
                                                 : h & Qt::AlignJustify                       ? int(Qt::AlignJustify)
                                                                                              : int(Qt::AlignLeft)))
        b->setChecked(true);
    if (QAbstractButton *b = grpVAlign->button(v & Qt::AlignTop ? int(Qt::AlignTop) : v & Qt::AlignBottom ? int(Qt::AlignBottom) : int(Qt::AlignVCenter)))
        b->setChecked(true);
    chkWordWrap->setChecked(o.wordWrap);
    chkCanGrow->setChecked(o.canGrow);

    const bool lines = o.type == ObjectType::Line || o.type == ObjectType::Rectangle;
    // A line has no colour group, as its stroke colour is in the frame group; rectangles and
    // pictures get the background row without the text colour.
    grpColours->setVisible(o.type != ObjectType::Line);
    if (auto *form = qobject_cast<QFormLayout *>(grpColours->layout()))
        form->setRowVisible(btnColor, text || codes);
    btnColor->setColor(o.color);
    btnBackground->setColor(o.background);

    // Barcodes and QR codes show no frame group. Lines and rectangles show the width and colour of
    // the stroke, while the side buttons are reserved for text and pictures.
    grpFrame->setVisible(text || picture || lines);
    if (auto *form = qobject_cast<QFormLayout *>(grpFrame->layout()))
        form->setRowVisible(pnlFrameSides, text || picture);
    // Each side is a flag in frame, and the mask leaves a nonzero value when it is set.
    // setChecked() raises no clicked, so loading can't start emitFrame().
    btnFrameLeft->setChecked(o.frame & Report::FrameLeft);
    btnFrameTop->setChecked(o.frame & Report::FrameTop);
    btnFrameRight->setChecked(o.frame & Report::FrameRight);
    btnFrameBottom->setChecked(o.frame & Report::FrameBottom);
    spnFrameWidth->setValue(o.frameWidth);
    btnFrameColor->setColor(o.frameColor);

    grpBarcode->setVisible(o.type == ObjectType::Barcode);
    // MatchFixedString ignores case, so code128 in a template still finds Code128; a name that
    // isn't in the list shows as the first entry.
    const int bk = cmbBarcodeKind->findData(o.barcodeKind, Qt::UserRole, Qt::MatchFixedString);
    cmbBarcodeKind->setCurrentIndex(bk < 0 ? 0 : bk);
    chkShowText->setChecked(o.showText);

    grpPicture->setVisible(picture);
    lblPicture->setText(o.picture.isNull() ? QStringLiteral("Gömülü resim yok.")
                                           : QStringLiteral("Gömülü resim: %1 × %2 piksel").arg(o.picture.width()).arg(o.picture.height()));
    btnClearPicture->setEnabled(!o.picture.isNull());
    chkKeepAspect->setChecked(o.keepAspect);
    // Has to be reached on every path: an early return added above would leave the flag set and
    // silence the panel's edits.
    m_loading = false;
}

// Inserts at the cursor, replacing a selection, when an object with a value box is on show.
// m_loading is off here, so textChanged reports the insertion just as it does typing. On the band
// or page panel the call does nothing.
void PropertyPanel::insertIntoText(const QString &expression)
{
    if (m_showing != Showing::Objects || !grpText->isVisible())
        return;
    memText->insertPlainText(expression);
    memText->setFocus();
}

// Puts the cursor in the value box with everything selected, so that typing replaces the old text.
// With another page, a line or a rectangle on show, nothing happens.
void PropertyPanel::focusText()
{
    if (m_showing == Showing::Objects && grpText->isVisible()) {
        memText->setFocus();
        memText->selectAll();
    }
}

QString PropertyPanel::composeFormat(const QString &kind, const QString &pattern)
{
    const QString p = pattern.trimmed();
    if (kind == QLatin1String("number"))
        return QStringLiteral("number:") + (p.isEmpty() ? QStringLiteral("#,##0.00") : p);
    if (kind == QLatin1String("date"))
        return p.isEmpty() ? kind : QStringLiteral("date:") + p;
    return kind;
}

// Cuts at the first colon, so the pattern may contain more of them: date:HH:mm gives date and
// HH:mm. Without a colon the whole string is the kind and the pattern is empty.
QPair<QString, QString> PropertyPanel::splitFormat(const QString &format)
{
    const int colon = format.indexOf(u':');
    if (colon < 0)
        return {format, QString()};
    return {format.left(colon), format.mid(colon + 1)};
}

void PropertyPanel::emitFormat()
{
    if (m_loading)
        return;
    emit objectEdited(QStringLiteral("format"), composeFormat(cmbFormat->currentData().toString(), txtFormatPattern->text()));
}

// Combines the pressed sides into the flags stored in an object's frame: with left and bottom
// pressed the result is FrameLeft | FrameBottom, with none it is NoFrame.
int PropertyPanel::frameOfButtons() const
{
    int f = Report::NoFrame;
    if (btnFrameLeft->isChecked()) f |= Report::FrameLeft;
    if (btnFrameTop->isChecked()) f |= Report::FrameTop;
    if (btnFrameRight->isChecked()) f |= Report::FrameRight;
    if (btnFrameBottom->isChecked()) f |= Report::FrameBottom;
    return f;
}

// Sends the whole set of sides, not just the one clicked. With several objects selected, that set
// starts from the first object's sides, since those were loaded into the buttons.
void PropertyPanel::emitFrame()
{
    if (!m_loading)
        emit objectEdited(QStringLiteral("frame"), frameOfButtons());
}

} // namespace ReportDesign
