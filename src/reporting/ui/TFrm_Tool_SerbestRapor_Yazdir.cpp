/*
 * Runs one free report and shows its rows in a window, with an export of what the grid holds. The
 * constructor builds the read-only heading, the grid and the buttons but does not touch the
 * database; runQuery() must be called to fill the grid, and its return value tells whether there
 * is anything to show. m_report supplies the SQL and the name, while m_fields carries the result's
 * field names from the query over to exportRows().
 */
#include "reporting/ui/TFrm_Tool_SerbestRapor_Yazdir.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/ExportDialog.h"
#include "frame/ui/Form.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"

// The report is copied into m_report, so the caller's object need not outlive the window. The
// opener given here is the default one and stays in use until setFileOpener() replaces it.
TFrm_Tool_SerbestRapor_Yazdir::TFrm_Tool_SerbestRapor_Yazdir(const FreeReports::Report &report, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_report(report)
    , m_opener([](const QString &path) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            Dialogs::messageBox(QStringLiteral("Dosya açılamadı: ") + path, Dialogs::Warning);
    })
{
    setObjectName(QStringLiteral("Frm_Tool_SerbestRapor_Yazdir"));
    // The window has no screen number of its own: it uses that of the report list, and the export
    // button below names the same screen with the Report right.
    setRightsScreen(TFrm_Tool_SerbestRapor_List::Screen);
    setWindowTitle(QStringLiteral("Serbest Rapor Yazdır"));

    auto *head = new QGridLayout;
    txtRaporAdi = Form::lineEdit(head, QStringLiteral("Rapor Adı"), QStringLiteral("txtRaporAdi"));
    txtRaporAdi->setReadOnly(true);
    txtRaporAdi->setText(report.name);
    QFont bold = txtRaporAdi->font();
    bold.setBold(true);
    txtRaporAdi->setFont(bold);
    txtRaporAck = Form::addRow(head, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("txtRaporAck"));
    txtRaporAck->setReadOnly(true);
    txtRaporAck->setTabChangesFocus(true);
    txtRaporAck->setPlainText(report.description);
    // Room for three lines of text plus 12 pixels; a longer description scrolls, and the grid gets
    // the remaining height.
    txtRaporAck->setMaximumHeight(txtRaporAck->fontMetrics().lineSpacing() * 3 + 12);
    int row = 0, column = 0, rows = 0, columns = 0;
    head->getItemPosition(head->indexOf(txtRaporAck), &row, &column, &rows, &columns);
    head->itemAtPosition(row, 0)->setAlignment(Qt::AlignLeft | Qt::AlignTop); // the caption at the first line

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));

    lblKayitSayisi = new QLabel(this);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    btnExcelAktar = Form::button(QStringLiteral("Excele Aktar"), QStringLiteral("btnExcelAktar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({lblKayitSayisi}, {btnExcelAktar, btnKapat}));
    resize(1000, 620);

    Action::connect(btnExcelAktar, &QPushButton::clicked, this, {TFrm_Tool_SerbestRapor_List::Screen, Rights::Report}, [this] { exportRows(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrm_Tool_SerbestRapor_Yazdir::runQuery()
{
    FreeReports::Result result;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard is destroyed when the try block is left, also by an exception, so the normal
        // cursor is back before the catch block opens its message box.
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        result = FreeReports::run(*TDataModul::instance(), m_report.sql);
    } catch (const DbError &e) {
        Dialogs::messageBox(QStringLiteral("Hata : ") + m_report.name + QStringLiteral(" raporunun sorgusu çalıştırılamadı.\n\n")
                                + e.message(),
                            Dialogs::Error);
        return false;
    }

    // One column per result field. The grid finds a column's values by field name, so a name that
    // the result repeats (two tables' "Adi") gets a key of its own; the caption stays the name.
    m_fields = result.fields;
    QStringList keys;
    QSet<QString> taken;
    QList<GridColumn> columns;
    for (int i = 0; i < m_fields.size(); ++i) {
        QString key = m_fields[i];
        // Fields "Id", "Adi", "adi" get the keys "Id", "Adi", "adi#2", since the comparison
        // ignores case; a further "Adi" would try "#2", find it taken and become "Adi#3".
        for (int n = 2; taken.contains(key.toLower()); ++n)
            key = m_fields[i] + QStringLiteral("#%1").arg(n);
        taken.insert(key.toLower());
        keys << key;
        GridColumn c;
        c.field = key;
        c.caption = m_fields[i];
        c.name = QStringLiteral("col%1").arg(i + 1);
        columns << c;
    }
    grdList->setColumns(columns);
    grdList->setRows(keys, result.rows);
    result = {}; // the grid holds the rows now

    // Widths from the caption and the first rows' texts.
    const GridModel *model = grdList->gridModel();
    const QFontMetrics text(grdList->view()->font());
    const QFontMetrics caption(grdList->view()->horizontalHeader()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = caption.horizontalAdvance(model->columns()[c].caption) + 24;
        // Measuring stops after 100 rows so that a large result does not delay the window; a wider
        // text further down does not widen its column.
        for (int r = 0; r < model->dataRowCount() && r < 100; ++r)
            width = qMax(width, text.horizontalAdvance(model->displayText(r, c)) + 14);
        // The width is held between 60 and 360 pixels: a caption of 20 gives 20 + 24 = 44 and is
        // raised to 60, a text of 500 gives 514 and is cut to 360.
        grdList->view()->setColumnWidth(c, qBound(60, width, 360));
    }

    // The Turkish locale groups the digits with dots, so 12345 rows read "12.345" whatever the
    // system's language.
    lblKayitSayisi->setText(QStringLiteral("Kayıt Sayısı : ")
                            + QLocale(QLocale::Turkish, QLocale::Turkey).toString(model->dataRowCount()));
    return true;
}

// The row count alone picks the file kind, and the suffix, the proposed name and the dialog's
// filter must all follow that one choice. The rows come from the grid's model, so the query is not
// run again.
void TFrm_Tool_SerbestRapor_Yazdir::exportRows()
{
    const GridModel *model = grdList->gridModel();
    const FreeReports::ExportKind kind = FreeReports::exportKind(model->dataRowCount());
    const bool csv = kind == FreeReports::ExportKind::Csv;
    const QString suffix = csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    ExportDialog::save(this, QStringLiteral("Excele Aktar"), ProgramFolder::exportFolder() + FreeReports::exportFileName(m_report.name, kind),
                       csv ? QStringLiteral("CSV Dosyaları (*.csv)") : QStringLiteral("Excel Dosyaları (*.xlsx)"), {suffix},
                       [this, model](const QString &path, QString *error) {
                           // m_fields is passed instead of the grid's keys, so a repeated field is
                           // handed over under its own name, without the "#2" that runQuery()
                           // adds.
                           return FreeReports::exportRows(path, m_report.name, m_fields, model->rows(), error);
                       },
                       ExportDialog::ExcelQuestion, m_opener);
}
