/*
 * Keeps a site's barcodes as a working list in m_rows and mirrors it in the grid. Adding and
 * changing touch only that list and announce it with changed(), while removing a written row and
 * making the standard barcodes go to the database at once. Each grid row carries its index in
 * m_rows, which ties the current row to its entry; refresh() must therefore follow every change of
 * the list. m_editIndex holds the entry being edited, so it has to be reset or shifted whenever
 * rows are replaced or removed.
 */
#include "masterdata/ui/SiteBarcodesPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"

namespace {

constexpr int Screen = SiteBarcodes::Screen;
// Hidden column with the row's index in m_rows; currentIndex() reads it, so the link to the list
// does not rest on the row's position in the grid.
const QString IndexField = QStringLiteral("Sira");
// Rows not written yet are painted light yellow.
constexpr int PendingColour = 0xFFFFC8;

// Numbers compared as the server's Turkish collation does: without regard to case.
QString comparable(const QString &number)
{
    return QLocale(QLocale::Turkish).toUpper(number.trimmed());
}

// A refusal about an input: the warning, the focus, and the action ends.
[[noreturn]] void refuse(QLineEdit *edit, const QString &message)
{
    Dialogs::warning(message);
    edit->setFocus();
    edit->selectAll();
    throw AbortAction{};
}

} // namespace

QString SiteBarcodesPanel::kindTakenMessage(int kind)
{
    return QStringLiteral("Tesis için ") + u'"' + SiteBarcodes::kindName(kind) + u'"'
         + QStringLiteral(" Barkod tanımlıdır! Barkod tipini kontrol ediniz...");
}

SiteBarcodesPanel::SiteBarcodesPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlBarkod"));
    buildInputs();
    buildGrid();
    connectActions();
    refresh();
}

// --- building -------------------------------------------------------------------------------------

void SiteBarcodesPanel::buildInputs()
{
    cmbBarkodTipi = new QComboBox;
    cmbBarkodTipi->setObjectName(QStringLiteral("cmbBarkodTipi"));
    // The blank entry at index 0 carries -1 because the real kinds start at 0; clearInputs() goes
    // back to it.
    cmbBarkodTipi->addItem(QString(), -1);
    for (int kind = 0; kind < SiteBarcodes::KindCount; ++kind)
        cmbBarkodTipi->addItem(SiteBarcodes::kindName(kind), kind);
    cmbBarkodTipi->setMinimumContentsLength(22);
    txtBarkodNo = new QLineEdit;
    txtBarkodNo->setObjectName(QStringLiteral("txtBarkodNo"));
    txtBarkodAciklama = new QLineEdit;
    txtBarkodAciklama->setObjectName(QStringLiteral("txtBarkodAciklama"));
    btnBarkodEkle = Form::button(QStringLiteral("Barkod Ekle"), QStringLiteral("btnBarkodEkle"));
    btnBarkodSil = Form::button(QStringLiteral("Barkod Sil"), QStringLiteral("btnBarkodSil"));
    btnOtoBarkod = Form::button(QStringLiteral("Otomatik Barkod Tanımla"), QStringLiteral("btnOtoBarkod"));
    // With automatic barcodes every save of a site without barcodes makes them.
    btnOtoBarkod->setHidden(Settings::current().flag(QStringLiteral("OtoTesisBarkod")));
    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("tesis_barkod"),
                             {{txtBarkodNo, QStringLiteral("BarkodNo")}, {txtBarkodAciklama, QStringLiteral("Aciklama")}});
    });
}

void SiteBarcodesPanel::buildGrid()
{
    grdBarkod = new DataGrid(this);
    grdBarkod->setObjectName(QStringLiteral("grdBarkod"));
    grdBarkod->setColumns({
        Form::column(IndexField, QStringLiteral("Sıra"), -1, false),
        Form::column(QStringLiteral("BarkodId"), QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("BarkodTipiAdi"), QStringLiteral("Barkod Tipi"), 190),
        Form::column(QStringLiteral("BarkodNo"), QStringLiteral("Barkod No"), 160),
        Form::column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 320),
    });
    // RenkKod is not a column of the grid; refresh() passes it along with each row, with 0 for a
    // row that needs no colour.
    grdBarkod->gridModel()->setRowColourField(QStringLiteral("RenkKod"));
    grdBarkod->installPopup(QStringLiteral("Tesis_Barkod"));

    auto *inputs = new QGridLayout;
    inputs->addWidget(Form::caption(QStringLiteral("Barkod Tipi"), cmbBarkodTipi, QStringLiteral("lblBarkodTipi")), 0, 0);
    inputs->addWidget(cmbBarkodTipi, 0, 1);
    inputs->addWidget(Form::caption(QStringLiteral("Barkod No"), txtBarkodNo, QStringLiteral("lblBarkodNo")), 0, 2);
    inputs->addWidget(txtBarkodNo, 0, 3);
    inputs->addWidget(Form::caption(QStringLiteral("Açıklama"), txtBarkodAciklama, QStringLiteral("lblBarkodAciklama")), 1, 0);
    inputs->addWidget(txtBarkodAciklama, 1, 1, 1, 3);
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(3, 1);

    auto *root = new QVBoxLayout(this);
    root->addLayout(inputs);
    root->addLayout(Form::buttonRow({btnBarkodEkle, btnBarkodSil}, {btnOtoBarkod}));
    root->addWidget(grdBarkod, 1);
}

void SiteBarcodesPanel::connectActions()
{
    // Adding to the list writes nothing yet, but only a user who may save the site may change it.
    Action::connect(btnBarkodEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addOrChange(); });
    // Return goes through the button's click, so it meets the same rights check as the mouse.
    connect(txtBarkodNo, &QLineEdit::returnPressed, btnBarkodEkle, &QPushButton::click);
    Action::connect(btnBarkodSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnOtoBarkod, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { createStandard(); });
    Action::connect(grdBarkod, &DataGrid::rowActivated, this, [this] { pick(); });
}

// --- rows -----------------------------------------------------------------------------------------

void SiteBarcodesPanel::setSite(int siteId, const QString &siteName)
{
    m_siteId = siteId;
    m_siteName = siteName;
}

void SiteBarcodesPanel::setRows(const QList<SiteBarcode> &rows)
{
    // The inputs are emptied along with the swap because m_editIndex points into the old list and
    // could name a different barcode in the new one.
    m_rows = rows;
    clearInputs();
    refresh();
}

bool SiteBarcodesPanel::hasPending() const
{
    for (const SiteBarcode &r : m_rows)
        if (r.id <= 0 || r.changed)
            return true;
    return false;
}

void SiteBarcodesPanel::refresh()
{
    // The index is read before setRows() replaces the grid's content, and the same index is
    // selected afterwards. After row 1 of four is removed, the former row 2 becomes current; after
    // row 3, the last, is removed, index 3 no longer fits the three remaining rows and nothing is
    // selected again.
    const int current = currentIndex();
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SiteBarcode &r = m_rows[i];
        rows.append({i, r.id, SiteBarcodes::kindName(r.kind), r.number, r.note,
                     (r.id <= 0 || r.changed) ? PendingColour : 0});
    }
    grdBarkod->setRows({IndexField, QStringLiteral("BarkodId"), QStringLiteral("BarkodTipiAdi"), QStringLiteral("BarkodNo"),
                        QStringLiteral("Aciklama"), QStringLiteral("RenkKod")},
                       rows);
    if (current >= 0 && current < m_rows.size())
        grdBarkod->selectWhere(IndexField, current);
}

int SiteBarcodesPanel::currentIndex() const
{
    const QVariant v = grdBarkod->currentValue(IndexField);
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

void SiteBarcodesPanel::clearInputs()
{
    m_editIndex = -1;
    cmbBarkodTipi->setCurrentIndex(0);
    txtBarkodNo->clear();
    txtBarkodAciklama->clear();
}

void SiteBarcodesPanel::pick()
{
    const int index = currentIndex();
    if (index < 0 || index >= m_rows.size())
        return;
    const SiteBarcode &r = m_rows[index];
    m_editIndex = index;
    // findData() returns -1 for a kind the list does not offer; qMax turns that into the blank
    // entry, so the user has to choose a kind before the change is taken.
    cmbBarkodTipi->setCurrentIndex(qMax(0, cmbBarkodTipi->findData(r.kind)));
    txtBarkodNo->setText(r.number);
    txtBarkodAciklama->setText(r.note);
    txtBarkodNo->setFocus();
}

void SiteBarcodesPanel::addOrChange()
{
    // All checks come before the first write to m_rows, so a refused input leaves the list, the
    // inputs and m_editIndex as they were.
    Require::choice(this, cmbBarkodTipi, QStringLiteral("Barkod Tipi Seçiniz!"));
    Require::text(this, txtBarkodNo, QStringLiteral("Barkod Numarası giriniz!"));
    const int kind = cmbBarkodTipi->currentData().toInt();
    const QString number = txtBarkodNo->text().trimmed();

    // Another site's barcode (this site's saved rows are judged as the list holds them).
    QList<int> own;
    for (const SiteBarcode &r : std::as_const(m_rows))
        own << r.id;
    const QString holder = SiteBarcodes::holderOf(*TDataModul::instance(), number, own);
    if (!holder.isEmpty())
        refuse(txtBarkodNo, SiteBarcodes::takenMessage(holder));
    // The edited row is skipped so that it can keep its own number and kind. When adding,
    // m_editIndex is -1, which matches no index, and every row is compared.
    for (int i = 0; i < m_rows.size(); ++i)
        if (i != m_editIndex && comparable(m_rows[i].number) == comparable(number))
            refuse(txtBarkodNo, NumberInListMessage);
    // One barcode of each kind: also a changed row may not take the kind of another.
    for (int i = 0; i < m_rows.size(); ++i)
        if (i != m_editIndex && m_rows[i].kind == kind) {
            // refuse() works on a line edit; here the kind is at fault, so the combo box gets the
            // focus.
            Dialogs::warning(kindTakenMessage(kind));
            cmbBarkodTipi->setFocus();
            throw AbortAction{};
        }

    // A change starts from a copy of the stored entry, which keeps its id, so it remains the same
    // barcode when written; an added row starts from a default SiteBarcode.
    SiteBarcode row;
    if (m_editIndex >= 0 && m_editIndex < m_rows.size())
        row = m_rows[m_editIndex];
    row.kind = kind;
    row.number = number;
    row.note = txtBarkodAciklama->text().trimmed();
    row.changed = true;
    // Kept in a local because clearInputs() resets m_editIndex before the row is selected again.
    int index = m_editIndex;
    if (index >= 0 && index < m_rows.size())
        m_rows[index] = row;
    else {
        m_rows.append(row);
        index = int(m_rows.size()) - 1;
    }
    clearInputs();
    refresh();
    grdBarkod->selectWhere(IndexField, index);
    emit changed();
}

void SiteBarcodesPanel::remove()
{
    const int index = currentIndex();
    if (index < 0 || index >= m_rows.size())
        return;
    if (!Dialogs::ask(DeleteQuestion))
        return;
    // Copied, since the id is still needed after removeAt() has taken the entry out of the list.
    const SiteBarcode row = m_rows[index];
    // A written barcode is gone at once; closing the site window does not bring it back.
    if (row.id > 0)
        SiteBarcodes::remove(*TDataModul::instance(), {row.id});
    m_rows.removeAt(index);
    // Later entries move up by one: with row 3 being edited, removing row 1 makes it row 2. If the
    // edited row itself goes, the inputs are emptied, otherwise the next "Barkod Ekle" would
    // change its neighbour.
    if (m_editIndex == index)
        clearInputs();
    else if (m_editIndex > index)
        --m_editIndex;
    refresh();
    // Deleting a written row has already reached the database, so only the removal of an unwritten
    // one is announced.
    if (row.id <= 0)
        emit changed();
}

void SiteBarcodesPanel::createStandard()
{
    if (m_siteId <= 0) {
        if (!Dialogs::ask(SaveFirstQuestion))
            return;
        // The id is tested again after the callback because it is setSite(), called during the
        // save, that provides it; a true result alone is not enough.
        if (!m_ensureSaved || !m_ensureSaved() || m_siteId <= 0)
            return;
    }
    // Kinds the list already holds (also rows not written yet) are not made again.
    QList<int> kinds;
    // The list is read only after the save above, which may have replaced m_rows through
    // setRows(). If the standard kinds were 0, 1 and 2 and the list held 1, only 0 and 2 would be
    // made.
    for (int kind : SiteBarcodes::standardKinds()) {
        bool held = false;
        for (const SiteBarcode &r : std::as_const(m_rows))
            held = held || r.kind == kind;
        if (!held)
            kinds << kind;
    }
    if (!kinds.isEmpty()) {
        TDataModul &dm = *TDataModul::instance();
        Sql::Transaction t(dm.connAsansor());
        const QList<SiteBarcode> created = SiteBarcodes::createStandard(dm, m_siteId, m_siteName, kinds);
        t.commit();
        // Appended after the commit, so the list never shows barcodes whose transaction did not go
        // through. They are already stored, hence no changed().
        m_rows.append(created);
        refresh();
    }
    // Also reached when no kind was missing, so the user sees the existing barcodes.
    showTab();
}

void SiteBarcodesPanel::showTab()
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a widget whose parent is such a
    // stack is a page. The walk goes on up to the window, which also brings the outer page forward
    // when tabs are nested.
    for (QWidget *w = this; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pages)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
}
