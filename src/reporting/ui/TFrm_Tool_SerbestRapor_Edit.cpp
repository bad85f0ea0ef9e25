/*
 * Edits one free report in a dialog: the constructor builds the inputs, load() fills them from the
 * database and save() writes them back. m_reportId steers both: 0 leaves the inputs empty and is
 * passed to the store as a new report, another value names the stored one. After a successful save
 * the dialog closes as accepted, and the caller can read the written id from savedId().
 */
#include "reporting/ui/TFrm_Tool_SerbestRapor_Edit.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"
#include "reporting/FreeReports.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"

TFrm_Tool_SerbestRapor_Edit::TFrm_Tool_SerbestRapor_Edit(int reportId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_reportId(reportId)
{
    setObjectName(QStringLiteral("Frm_Tool_SerbestRapor_Edit"));
    setRightsScreen(TFrm_Tool_SerbestRapor_List::Screen);
    setWindowTitle(QStringLiteral("Serbest Rapor Kayıt"));

    auto *grid = new QGridLayout;
    txtRaporAdi = Form::lineEdit(grid, QStringLiteral("Rapor Adı"), QStringLiteral("txtRaporAdi"));
    txtRaporAck = Form::addRow(grid, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("txtRaporAck"));
    txtRaporAck->setTabChangesFocus(true);
    // Four lines of text plus 12 pixels for the frame and margins: at a line spacing of 16 the
    // limit is 4 * 16 + 12 = 76.
    txtRaporAck->setMaximumHeight(txtRaporAck->fontMetrics().lineSpacing() * 4 + 12);
    txtRaporSQL = Form::addRow(grid, QStringLiteral("Rapor Sorgusu"), new QPlainTextEdit, QStringLiteral("txtRaporSQL"));
    // The query is code: a fixed-width font, long lines kept whole.
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    txtRaporSQL->setFont(mono);
    txtRaporSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtRaporSQL->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(u' ') * 4);
    txtRaporSQL->setPlaceholderText(QStringLiteral("SELECT ..."));
    // The query was added last, so the last row is its row and takes the spare height; a row added
    // before this line would take the stretch instead.
    grid->setRowStretch(grid->rowCount() - 1, 1);
    // The captions of the multi-line inputs stand at their first line.
    for (QWidget *memo : {static_cast<QWidget *>(txtRaporAck), static_cast<QWidget *>(txtRaporSQL)}) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(memo), &row, &column, &rows, &columns);
        // The caption is looked up in column 0 of the memo's own row. itemAtPosition() gives null
        // for an empty cell, so only inputs with a caption belong in this loop.
        grid->itemAtPosition(row, 0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(760, 560);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {TFrm_Tool_SerbestRapor_List::Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { load(); });
    // Comes after load(), so the watch starts on inputs that already hold the stored texts.
    watchChanges(this, btnKaydet);
}

void TFrm_Tool_SerbestRapor_Edit::load()
{
    // The limits are set before the early return below, because a new report needs them as well.
    InputLimits::company(*TDataModul::instance(), QStringLiteral("tool_serbestrapor"),
                         {{txtRaporAdi, QStringLiteral("RaporAdi")}, {txtRaporAck, QStringLiteral("RaporAck")},
                          {txtRaporSQL, QStringLiteral("RaporSQL")}});
    if (m_reportId == 0)
        return;
    const auto r = FreeReports::load(*TDataModul::instance(), m_reportId);
    if (!r) {
        m_reportId = 0; // deleted meanwhile on another workstation: what is typed now is saved as new
        return;
    }
    txtRaporAdi->setText(r->name);
    txtRaporAck->setPlainText(r->description);
    txtRaporSQL->setPlainText(r->sql);
}

void TFrm_Tool_SerbestRapor_Edit::save()
{
    // No result is tested here: stopping at an empty input depends on the Require calls leaving
    // save() themselves.
    Require::text(this, txtRaporAdi, QStringLiteral("Rapor Adı Giriniz!"));
    Require::memo(this, txtRaporSQL, QStringLiteral("Rapor Sorgusu Giriniz!"));
    FreeReports::Report r;
    r.id = m_reportId;
    r.name = txtRaporAdi->text();
    r.description = txtRaporAck->toPlainText();
    r.sql = txtRaporSQL->toPlainText();
    // accept() follows the write, so a save that throws keeps the dialog open with the typed text
    // and m_savedId still 0.
    m_savedId = FreeReports::save(*TDataModul::instance(), r);
    accept();
}
