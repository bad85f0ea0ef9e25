#pragma once

#include <QDate>
#include <QDateTime>
#include <QStyledItemDelegate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "frame/ui/Form.h"
#include "service/FaultSite.h"

class DataGrid;
class GridModel;
class DateTimeEdit;
class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPixmap;
class QPushButton;
class QStyleOptionViewItem;
class QWidget;
class QColor;

// What the fault window and the maintenance window have in common: the customer rows of the site
// box, the form delivery row, and the lines of a record with the buttons beside them; and what
// their list windows share: the filter box, the row delegates and the progress mark.
namespace RecordWindows {

inline const QString StaffWindow = QStringLiteral("TFrm_Personel_Edit");
inline const QString ChecklistWindow = QStringLiteral("TFrm_BakimKriterKontrol");
inline const QString WarningsWindow = QStringLiteral("TFrm_IkazEmir_List");

// The round numbered mark of the progress a technician's phone last sent.
QPixmap progressMark(const QColor &colour, int number);
// A grid cell shows the mark, centred, in place of its text.
void showMark(QStyleOptionViewItem *option, const QPixmap &mark);

// Opens a record window modally; true when a save completed while it was open.
template <class Window, class... Args>
bool openModal(QWidget *parent, Args... args)
{
    Window w(args..., parent);
    w.exec();
    return w.saved();
}

using FilterBox = Form::FilterBox;

// A delegate that paints the cells of a list grid's data rows from the values of its model.
class ModelDelegate : public QStyledItemDelegate
{
public:
    ModelDelegate(GridModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // A cell of a data row: row is the model's data row, field the column's field.
    virtual void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const = 0;

    GridModel *m_model;
};

// A line edit that only shows.
QLineEdit *shownOnly(QLineEdit *edit);

// A window of another part of the program, opened by class; the user is told when it is missing.
std::optional<int> openByClass(QWidget *parent, const QString &className, const QVariant &argument);

// Calls changed whenever an input of the window changes.
void watchInputs(QWidget *window, const std::function<void()> &changed);

// The "Cari", "Yönetici Adı" and "Adres" rows and the balance label of a record window's site box.
struct CustomerRows
{
    QLineEdit *txtTesisKodu = nullptr; // made by the window, beside its own buttons
    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYonetici = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    QLabel *lblBakiye = nullptr;

    // Adds the rows below the rows the grid has.
    void addCustomerRows(QGridLayout *g, int addressHeight);
    // Shows the site, its customer and the customer's balance text.
    void showCustomer(const FaultSite::SiteHeader &s, const QString &balance);
};

// The "Formu Teslim Alan" row and the delivered check box with its time.
struct DeliveryRow
{
    QLineEdit *txtFisTeslimAlan = nullptr;
    QCheckBox *chkFormTeslim = nullptr;
    DateTimeEdit *dtpFormTeslim = nullptr;

    // Adds the rows below the rows the grid has.
    void addDeliveryRow(QGridLayout *g, const QString &checkCaption);
    // Shows the delivery of a loaded or saved record.
    void showDelivery(const QString &receiver, bool delivered, const QDateTime &at);
    // A save that takes back a stored delivery asks first; false when the user keeps it.
    bool mayDropDelivery(bool delivered) const;

    bool deliveryExisted = false; // the record as stored has a delivery
};

// The lines of a record: the grid with its columns, colours, legends and footer, and the buttons
// beside it. The window says what a line window needs of the record (lineOwner), how it saves a
// record that is not saved yet (saveRecord) and what follows a change of the lines (linesChanged).
class RecordLines
{
public:
    struct Owner
    {
        int recordId = 0;
        int siteId = 0;
        int customerId = 0;
        QDate date;
        QString number;
        int month = 0;
        int voucherKind = 0;
    };

    // layoutKey: the key the grid keeps its layout under; checklistCaption: the caption of
    // "Teknik Eksiklikler".
    RecordLines(const QString &layoutKey, const QString &checklistCaption);

    DataGrid *grdList = nullptr;
    QLabel *lblTakilan = nullptr;
    QLabel *lblGarantili = nullptr;
    QLabel *lblParcasiz = nullptr;
    QPushButton *btnStokEkle = nullptr;
    QPushButton *btnParcasizEkle = nullptr;
    QPushButton *btnKayitSil = nullptr;
    QPushButton *btnDigerPersonel = nullptr;
    QPushButton *btnTeknikEksik = nullptr;
    QPushButton *btnTakilanMalzeme = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnIkazEmir = nullptr;

protected:
    // The grid with the legends below it and the buttons beside it; afterDelete: the window's own
    // buttons, shown after "Kayıt Sil".
    QWidget *linesPanel(const QList<QPushButton *> &afterDelete);

    QWidget *lineParent = nullptr;
    std::function<Owner()> lineOwner;
    std::function<void()> linesChanged;
    std::function<bool()> saveRecord;

    // Buttons that need a saved record: asks and saves first; true when the record is saved.
    bool ensureSaved(const QString &question);
    // "İkaz && İş Emirleri" of the site.
    void showWarnings(const QString &siteName);

    // Shows the record's lines again, standing on lineId, else on the last line.
    void showLines(int recordId, int lineId);
    // "Stok Malzemesi Ekle" / "Parçasız Giderilen Arıza Ekle": question is asked of a record not saved yet.
    void addStockLine(const QString &question);
    void addRepair(const QString &question);
    // Double click: the current line in its own window.
    void openCurrentLine();
    // "Kayıt Sil": the current line, unless it is invoiced.
    void removeCurrentLine();
    // "Diğer Personel" of a record whose technician is staffId.
    void askOtherStaff(int staffId, int staffKind, const QDateTime &ended, const QDateTime &started);
    // "Takılan Malzemeler" of the site.
    void showFittedParts(int siteId, const QString &siteName);

private:
    void lineSaved(int lineId);
};

// The three pieces together, as the second base of a record window.
class RecordWindowBase : public CustomerRows, public DeliveryRow, public RecordLines
{
public:
    using RecordLines::RecordLines;
};

} // namespace RecordWindows
