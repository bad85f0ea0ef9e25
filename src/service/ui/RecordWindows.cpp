/*
 * Builds and drives the parts shared by the record windows: the customer and delivery rows, and
 * the grid of a record's lines with its buttons. The line actions run through callbacks the window
 * supplies: ensureSaved makes sure the record has an id, a line window opens on the data from
 * lineOwner, and lineSaved reloads the grid and then reports the change through linesChanged. The
 * window must therefore set lineParent, lineOwner, saveRecord and linesChanged before an action
 * can run; calling an empty std::function throws. Small helpers for list windows paint marks,
 * style cells and open windows by class name.
 */
#include "service/ui/RecordWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/GridModel.h"
#include "frame/ui/WindowCatalog.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_ArzBkm_Diger_Personel.h"
#include "service/ui/TFrm_Ariza_ParcaliEdit.h"
#include "service/ui/TFrm_Ariza_ParcasizEdit.h"
#include "service/ui/TFrm_Ariza_TakilanMalzeme_List.h"

namespace RecordWindows {

namespace {

QLabel *legend(const QString &text, const QString &name, int rgb)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(130);
    // The colour is padded to six hex digits: 0x00FF80 becomes 00ff80. Unpadded it would shrink to
    // ff80, which is not the same colour to the style sheet.
    l->setStyleSheet(QStringLiteral("QLabel { background: #%1; color: black; border: 1px solid #808080; padding: 2px 6px; }")
                         .arg(rgb, 6, 16, QLatin1Char('0')));
    return l;
}

GridColumn numberColumn(const QString &field, const QString &caption, int width, const QString &format, bool visible = true)
{
    GridColumn c = Form::column(field, caption, width, visible);
    c.format = format;
    return c;
}

GridColumn moneyColumn(const QString &field, const QString &caption, int width)
{
    GridColumn c = Form::column(field, caption, width);
    c.money = true;
    c.suffix = QStringLiteral(" TL");
    return c;
}

QList<GridColumn> lineColumns()
{
    // Without this setting the unit price, currency and rate columns are created hidden rather
    // than left out, so the list of columns is the same either way; the TL amounts stay visible.
    const bool rates = Settings::current().flag(QStringLiteral("DovizKurDurum"));
    return {
        Form::column(QStringLiteral("KayitTipiAck"), QStringLiteral("Tipi"), 70),
        Form::column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        Form::column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
        Form::column(QStringLiteral("StokAdi"), QStringLiteral("Malzeme / Arıza"), 220),
        Form::column(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 60),
        Form::column(QStringLiteral("TakilanYer"), QStringLiteral("Takılan Yer"), 120),
        Form::column(QStringLiteral("Marka"), QStringLiteral("Marka"), 80),
        Form::column(QStringLiteral("SeriNo"), QStringLiteral("Seri No"), 80),
        Form::column(QStringLiteral("FiyatTipiAck"), QStringLiteral("Fiyat Tipi"), 70),
        numberColumn(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), 90, QStringLiteral("#,##0.00##"), rates),
        Form::column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 45, rates),
        numberColumn(QStringLiteral("DovizKur"), QStringLiteral("Döviz Kur"), 70, QStringLiteral("#,##0.0000"), rates),
        numberColumn(QStringLiteral("Adet"), QStringLiteral("Adet"), 55, QStringLiteral("#,##0.##")),
        Form::column(QStringLiteral("Kdv"), QStringLiteral("Kdv %"), 45),
        numberColumn(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat(TL)"), 95, QStringLiteral("#,##0.00")),
        moneyColumn(QStringLiteral("AraToplamTL"), QStringLiteral("Ara Toplam(TL)"), 105),
        moneyColumn(QStringLiteral("KdvTutarTL"), QStringLiteral("Kdv Tutar(TL)"), 100),
        moneyColumn(QStringLiteral("GenelToplamTL"), QStringLiteral("Genel Toplam(TL)"), 110),
        Form::column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 160),
    };
}

} // namespace

QPixmap progressMark(const QColor &colour, int number)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    // The circle spans 1.5 to 12.5 of the 14 pixels, which leaves room for the outline and its
    // smoothed edge inside the pixmap.
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(9);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, QString::number(number));
    // Painting has to end before the pixmap is handed out; a pixmap should not be copied while a
    // painter is still active on it.
    painter.end();
    return pm;
}

void showMark(QStyleOptionViewItem *option, const QPixmap &mark)
{
    option->icon = QIcon(mark);
    // The style draws the icon only when this feature flag is set. The size is set as well, so
    // that the mark keeps its own pixels instead of the view's default icon size.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = mark.size();
    option->decorationAlignment = Qt::AlignCenter;
    option->displayAlignment = Qt::AlignCenter;
}

// The base class fills the option first, so whatever styleCell sets afterwards stands. A view row
// that maps to no data row yields a negative number and keeps the default look.
void ModelDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = m_model->dataRow(index.row());
    if (row >= 0)
        styleCell(option, row, m_model->columns().value(index.column()).field);
}

// Read-only alone would still let the field take the focus by Tab or click. The same pointer comes
// back, so the call can wrap the creation of the edit.
QLineEdit *shownOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

std::optional<int> openByClass(QWidget *parent, const QString &className, const QVariant &argument)
{
    const std::optional<int> result = WindowCatalog::exec(parent, className, argument);
    // Only a missing result counts as not installed; a window that was opened and closed with 0
    // still returns a value and raises no message.
    if (!result)
        Dialogs::info(WindowCatalog::notInstalledText());
    return result;
}

// The search runs once and covers nested children, so call this after all inputs are built; later
// ones are not watched. These signals also fire when code sets a value, so loading a record calls
// changed too. Date edits and editable combo boxes contain a line edit of their own, which is
// found as well, so one edit may call changed more than once.
void watchInputs(QWidget *window, const std::function<void()> &changed)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        QObject::connect(e, &QLineEdit::textChanged, window, changed);
    for (QComboBox *c : window->findChildren<QComboBox *>())
        QObject::connect(c, &QComboBox::currentIndexChanged, window, changed);
    for (QCheckBox *c : window->findChildren<QCheckBox *>())
        QObject::connect(c, &QCheckBox::toggled, window, changed);
    for (QDateTimeEdit *d : window->findChildren<QDateTimeEdit *>())
        QObject::connect(d, &QDateTimeEdit::dateTimeChanged, window, changed);
    for (QPlainTextEdit *m : window->findChildren<QPlainTextEdit *>())
        QObject::connect(m, &QPlainTextEdit::textChanged, window, changed);
}

void CustomerRows::addCustomerRows(QGridLayout *g, int addressHeight)
{
    CustomerRows &r = *this;
    r.txtCariKod = shownOnly(new QLineEdit);
    r.txtCariKod->setObjectName(QStringLiteral("txtCariKod"));
    r.txtUnvani = shownOnly(new QLineEdit);
    r.txtUnvani->setObjectName(QStringLiteral("txtUnvani"));
    auto *customer = new QHBoxLayout;
    customer->addWidget(r.txtCariKod);
    customer->addWidget(r.txtUnvani, 2);
    // Adding the caption at rowCount() makes the grid one row longer, hence the minus one for the
    // fields beside it. With 3 rows present the caption goes to row 3, the count becomes 4, and
    // the fields land in row 3 too.
    g->addWidget(Form::caption(QStringLiteral("Cari"), r.txtCariKod, QStringLiteral("lblCari")), g->rowCount(), 0);
    g->addLayout(customer, g->rowCount() - 1, 1);
    r.txtYonetici = shownOnly(Form::lineEdit(g, QStringLiteral("Yönetici Adı"), QStringLiteral("txtYonetici")));
    r.memAdres = Form::addRow(g, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    r.memAdres->setReadOnly(true);
    r.memAdres->setFocusPolicy(Qt::NoFocus);
    r.memAdres->setFixedHeight(addressHeight);
    Form::captionAtTop(g, r.memAdres);
    r.lblBakiye = new QLabel;
    r.lblBakiye->setObjectName(QStringLiteral("lblBakiye"));
    r.lblBakiye->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
    g->addWidget(r.lblBakiye, g->rowCount(), 1, Qt::AlignRight);
}

// The window must have made txtTesisKodu and txtTesisAdi by now, as addCustomerRows creates only
// the other fields.
void CustomerRows::showCustomer(const FaultSite::SiteHeader &s, const QString &balance)
{
    txtTesisKodu->setText(s.code);
    txtTesisAdi->setText(s.name);
    txtCariKod->setText(s.customerCode);
    txtUnvani->setText(s.customerTitle);
    txtYonetici->setText(s.manager);
    memAdres->setPlainText(s.address);
    lblBakiye->setText(balance);
}

// Call this after each load and each save: deliveryExisted is taken from here, and mayDropDelivery
// relies on it matching the stored record. Without a delivery the time is cleared, whatever at
// holds.
void DeliveryRow::showDelivery(const QString &receiver, bool delivered, const QDateTime &at)
{
    txtFisTeslimAlan->setText(receiver);
    chkFormTeslim->setChecked(delivered);
    dtpFormTeslim->setValue(delivered ? at : QDateTime());
    deliveryExisted = delivered;
}

bool DeliveryRow::mayDropDelivery(bool delivered) const
{
    // The question appears only when a delivery was stored and the box is now cleared. A set box,
    // or a record that had no delivery, passes without asking.
    return delivered || !deliveryExisted || Dialogs::ask(QStringLiteral("Daha Önceden Form Teslim Tarihi Girmiştiniz\nKayıt Silinecek"));
}

void DeliveryRow::addDeliveryRow(QGridLayout *g, const QString &checkCaption)
{
    DeliveryRow &r = *this;
    r.txtFisTeslimAlan = Form::lineEdit(g, QStringLiteral("Formu Teslim Alan"), QStringLiteral("txtFisTeslimAlan"));
    r.chkFormTeslim = new QCheckBox(checkCaption);
    r.chkFormTeslim->setObjectName(QStringLiteral("chkFormTeslim"));
    r.dtpFormTeslim = new DateTimeEdit;
    r.dtpFormTeslim->setObjectName(QStringLiteral("dtpFormTeslim"));
    auto *form = new QHBoxLayout;
    form->addWidget(r.chkFormTeslim);
    form->addWidget(r.dtpFormTeslim, 1);
    // Column 0 stays empty in this row, because the check box carries the caption itself.
    g->addLayout(form, g->rowCount(), 1);
}

// The widgets are made without a parent and get one when linesPanel puts them into its layouts. No
// button is connected to an action here; that is left to the window.
RecordLines::RecordLines(const QString &layoutKey, const QString &checklistCaption)
{
    grdList = new DataGrid;
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns(lineColumns());
    grdList->gridModel()->setRowColourField(QStringLiteral("Renk"));
    grdList->setFooterVisible(true);
    grdList->installPopup(layoutKey);

    using ServiceRecords::lineColour;
    lblTakilan = legend(QStringLiteral("Takılan Malzeme"), QStringLiteral("lblTakilan"), lineColour(false, ServiceRecords::ProductLine));
    lblGarantili = legend(QStringLiteral("Garantili Malzeme"), QStringLiteral("lblGarantili"), lineColour(true, ServiceRecords::ProductLine));
    lblParcasiz = legend(QStringLiteral("Parçasız Müdahale"), QStringLiteral("lblParcasiz"), lineColour(false, ServiceRecords::RepairLine));

    btnStokEkle = Form::button(QStringLiteral("Stok\rMalzemesi\rEkle"), QStringLiteral("btnStokEkle"));
    btnParcasizEkle = Form::button(QStringLiteral("Parçasız\rGiderilen\rArıza Ekle"), QStringLiteral("btnParcasizEkle"));
    btnKayitSil = Form::button(QStringLiteral("Kayıt Sil"), QStringLiteral("btnKayitSil"));
    btnDigerPersonel = Form::button(QStringLiteral("Diğer Personel"), QStringLiteral("btnDigerPersonel"));
    btnTeknikEksik = Form::button(checklistCaption, QStringLiteral("btnTeknikEksik"));
    btnTakilanMalzeme = Form::button(QStringLiteral("Takılan Malzemeler"), QStringLiteral("btnTakilanMalzeme"));
    btnDiger = Form::button(QStringLiteral("Diğer\rİşlemler"), QStringLiteral("btnDiger"));
    mnDiger = new QMenu(btnDiger);
    mnDiger->setObjectName(QStringLiteral("mnDiger"));
    // The doubled ampersand shows as a single one; a lone one would be taken as a shortcut marker.
    mnIkazEmir = mnDiger->addAction(QStringLiteral("İkaz && İş Emirleri"));
    mnIkazEmir->setObjectName(QStringLiteral("mnIkazEmir"));
    btnDiger->setMenu(mnDiger);
}

// Call this once per object, since it moves the existing widgets into a new panel. Setting the
// layout makes the panel their parent; the panel itself has none until the caller places it.
QWidget *RecordLines::linesPanel(const QList<QPushButton *> &afterDelete)
{
    auto *buttons = new QVBoxLayout;
    QList<QPushButton *> column{btnStokEkle, btnParcasizEkle, btnKayitSil};
    column << afterDelete << btnDigerPersonel << btnTeknikEksik << btnTakilanMalzeme << btnDiger;
    for (QPushButton *b : column)
        buttons->addWidget(b);
    // Three-line captions need the room of three lines.
    for (QPushButton *b : {btnStokEkle, btnParcasizEkle})
        b->setMinimumHeight(b->fontMetrics().lineSpacing() * 3 + 14);
    buttons->addStretch(1);
    auto *legends = new QHBoxLayout;
    legends->addWidget(lblTakilan);
    legends->addWidget(lblGarantili);
    legends->addWidget(lblParcasiz);
    legends->addStretch(1);
    auto *gridSide = new QVBoxLayout;
    gridSide->addWidget(grdList, 1);
    gridSide->addLayout(legends);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(gridSide, 1);
    row->addLayout(buttons);
    auto *panel = new QWidget;
    panel->setLayout(row);
    return panel;
}

void RecordLines::showLines(int recordId, int lineId)
{
    grdList->setSource(ServiceRecords::linesSource(recordId));
    grdList->reload();
    GridModel *model = grdList->gridModel();
    // An id of 0, or one that is no longer among the rows, falls through to the last line. A
    // record without lines leaves nothing selected.
    if (lineId > 0 && grdList->selectWhere(ServiceRecords::LineKeyField, lineId))
        return;
    if (model->dataRowCount() > 0)
        grdList->selectWhere(ServiceRecords::LineKeyField, model->value(model->dataRowCount() - 1, ServiceRecords::LineKeyField));
}

// A true result after a save means that lineOwner has to deliver the new id from then on, so
// saveRecord must store it before it returns. Declining the question and a failed save both stop
// the calling action.
bool RecordLines::ensureSaved(const QString &question)
{
    if (lineOwner().recordId > 0)
        return true;
    if (!Dialogs::ask(question))
        return false;
    return saveRecord();
}

void RecordLines::showWarnings(const QString &siteName)
{
    openByClass(lineParent, WarningsWindow, siteName);
}

// Also used after a deletion, with 0 for the line. The grid is reloaded before linesChanged runs,
// so the window's handler finds the current lines there.
void RecordLines::lineSaved(int lineId)
{
    showLines(lineOwner().recordId, lineId);
    linesChanged();
}

void RecordLines::addStockLine(const QString &question)
{
    if (!ensureSaved(question))
        return;
    // Read the owner only after ensureSaved. For a new record, a copy taken earlier would still
    // hold recordId 0 and the line would be opened without its record.
    const Owner o = lineOwner();
    int lineId = 0;
    if (TFrm_Ariza_ParcaliEdit::open(lineParent, 0, o.recordId, o.customerId, o.date, o.number, o.month, o.voucherKind, o.siteId, &lineId))
        lineSaved(lineId);
}

void RecordLines::addRepair(const QString &question)
{
    if (!ensureSaved(question))
        return;
    int lineId = 0;
    // The record comes first and the line second here, while TFrm_Ariza_ParcaliEdit takes the line
    // first. Both are int, so swapped arguments would compile unnoticed.
    if (TFrm_Ariza_ParcasizEdit::open(lineParent, lineOwner().recordId, 0, &lineId))
        lineSaved(lineId);
}

void RecordLines::openCurrentLine()
{
    const Owner o = lineOwner();
    const int lineId = grdList->currentValue(ServiceRecords::LineKeyField).toInt();
    // With no current line the value converts to 0 and nothing opens. Unlike adding a line, this
    // does not offer to save the record first.
    if (lineId <= 0 || o.recordId <= 0 || o.siteId <= 0)
        return;
    bool saved = false;
    // The stored line type picks the window: a repair without parts needs just the record and the
    // line, whereas a stock line also needs the customer, date, voucher and site.
    if (grdList->currentValue(QStringLiteral("KayitTipi")).toInt() == ServiceRecords::RepairLine)
        saved = TFrm_Ariza_ParcasizEdit::open(lineParent, o.recordId, lineId);
    else
        saved = TFrm_Ariza_ParcaliEdit::open(lineParent, lineId, o.recordId, o.customerId, o.date, o.number, o.month, o.voucherKind, o.siteId);
    if (saved)
        lineSaved(lineId);
}

void RecordLines::removeCurrentLine()
{
    const int lineId = grdList->currentValue(ServiceRecords::LineKeyField).toInt();
    if (lineId <= 0 || !Dialogs::ask(Dialogs::DeleteQuestion))
        return;
    // An empty FaturaId converts to 0 and counts as not invoiced. The value comes from the grid as
    // last loaded, not from a new query.
    if (grdList->currentValue(QStringLiteral("FaturaId")).toInt() >= 1) {
        Dialogs::error(ServiceRecords::invoicedText());
        return;
    }
    ServiceRecords::removeLine(*TDataModul::instance(), lineId);
    // The deleted id is gone, so 0 moves the selection to the last remaining line.
    lineSaved(0);
}

void RecordLines::askOtherStaff(int staffId, int staffKind, const QDateTime &ended, const QDateTime &started)
{
    // Checked ahead of ensureSaved, so a record without a technician is turned away before any
    // save is offered. The built-in text steps in when the catalogue has none.
    if (staffId == 0) {
        const QString text = catText(QStringLiteral("HataPersonel"));
        Dialogs::error(text.isEmpty() ? QStringLiteral("Önce kaydın personelini seçiniz!") : text);
        return;
    }
    if (!ensureSaved(QStringLiteral("Kayıt işlemi tamamlanmadan, Personel Ekleyemezsiniz, Kayıt işlemi tamamlanıp Personel Eklensin mi?")))
        return;
    // The end time goes before the start time; both have the same type, so the compiler would not
    // notice a swap.
    TFrm_ArzBkm_Diger_Personel::open(lineParent, staffKind, lineOwner().recordId, ended, started);
}

// Works by site, not by record, so it needs no saved record and skips ensureSaved. The line break
// in the title puts the site's name above the heading.
void RecordLines::showFittedParts(int siteId, const QString &siteName)
{
    TFrm_Ariza_TakilanMalzeme_List parts(siteId, siteName + u'\n' + QStringLiteral("Takılan Malzemeler"), lineParent);
    parts.exec();
}

} // namespace RecordWindows
