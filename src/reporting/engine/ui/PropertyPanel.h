#pragma once

#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include "reporting/engine/ReportTemplate.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ReportDesign {

// A button showing a colour; a click opens the colour chooser. With allowNone its menu also
// offers "Saydam" (no colour).
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    ColorButton(const QString &title, bool allowNone, QWidget *parent = nullptr);
    void setColor(const QColor &colour);     // no signal
    QColor color() const { return m_colour; }

signals:
    void colorPicked(const QColor &colour);

private:
    void choose();
    QString m_title;
    QColor m_colour;
};

// The properties of what is selected on the canvas: the objects (the first one's values shown,
// changes applied to all), else the current band, else the page. Every change the user makes is
// reported by a signal with a property name; the panel itself never changes the template.
//
// Object properties: name, x, y, w, h (mm), text, format, fontFamily, fontSize, bold, italic,
// underline, color, background, hAlign, vAlign, wordWrap, canGrow, frame, frameWidth, frameColor,
// barcodeKind, showText, keepAspect. Band: name, height, dataSet, groupExpression, canGrow,
// startNewPage. Page: name, size, orientation, marginLeft, marginTop, marginRight, marginBottom.
class PropertyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PropertyPanel(QWidget *parent = nullptr);

    void setDataSetNames(const QStringList &names);
    void setBandActions(QAction *up, QAction *down, QAction *remove);

    void showPage(const Report::ReportTemplate &report);
    void showBand(const Report::Band &band);
    void showObjects(const Report::ReportObject &primary, int count);

    enum class Showing { Page, Band, Objects };
    Showing showing() const { return m_showing; }

    // Puts an expression into the text editor at its cursor (the change is reported as usual).
    void insertIntoText(const QString &expression);
    void focusText();

    // "number:#,##0.00" <-> ("number", "#,##0.00")
    static QString composeFormat(const QString &kind, const QString &pattern);
    static QPair<QString, QString> splitFormat(const QString &format);

    QLabel *lblTitle = nullptr;

    // Object
    QWidget *pnlObject = nullptr;
    QLineEdit *txtName = nullptr;
    QDoubleSpinBox *spnX = nullptr;
    QDoubleSpinBox *spnY = nullptr;
    QDoubleSpinBox *spnW = nullptr;
    QDoubleSpinBox *spnH = nullptr;
    QGroupBox *grpText = nullptr;
    QLabel *lblText = nullptr;
    QPlainTextEdit *memText = nullptr;
    QComboBox *cmbFormat = nullptr;
    QLineEdit *txtFormatPattern = nullptr;
    QGroupBox *grpFont = nullptr;
    QFontComboBox *cmbFont = nullptr;
    QDoubleSpinBox *spnFontSize = nullptr;
    QToolButton *btnBold = nullptr;
    QToolButton *btnItalic = nullptr;
    QToolButton *btnUnderline = nullptr;
    QGroupBox *grpAlign = nullptr;
    QButtonGroup *grpHAlign = nullptr;
    QButtonGroup *grpVAlign = nullptr;
    QCheckBox *chkWordWrap = nullptr;
    QCheckBox *chkCanGrow = nullptr;
    QGroupBox *grpColours = nullptr;
    ColorButton *btnColor = nullptr;
    ColorButton *btnBackground = nullptr;
    QGroupBox *grpFrame = nullptr;
    QWidget *pnlFrameSides = nullptr;
    QToolButton *btnFrameLeft = nullptr;
    QToolButton *btnFrameTop = nullptr;
    QToolButton *btnFrameRight = nullptr;
    QToolButton *btnFrameBottom = nullptr;
    QToolButton *btnFrameAll = nullptr;
    QToolButton *btnFrameNone = nullptr;
    QDoubleSpinBox *spnFrameWidth = nullptr;
    ColorButton *btnFrameColor = nullptr;
    QGroupBox *grpBarcode = nullptr;
    QComboBox *cmbBarcodeKind = nullptr;
    QCheckBox *chkShowText = nullptr;
    QGroupBox *grpPicture = nullptr;
    QLabel *lblPicture = nullptr;
    QPushButton *btnLoadPicture = nullptr;
    QPushButton *btnClearPicture = nullptr;
    QCheckBox *chkKeepAspect = nullptr;

    // Band
    QWidget *pnlBand = nullptr;
    QLineEdit *txtBandName = nullptr;
    QLabel *lblBandType = nullptr;
    QDoubleSpinBox *spnBandHeight = nullptr;
    QComboBox *cmbDataSet = nullptr;
    QLineEdit *txtGroup = nullptr;
    QCheckBox *chkBandGrow = nullptr;
    QCheckBox *chkNewPage = nullptr;
    QToolButton *btnBandUp = nullptr;
    QToolButton *btnBandDown = nullptr;
    QToolButton *btnBandDelete = nullptr;

    // Page
    QWidget *pnlPage = nullptr;
    QLineEdit *txtReportName = nullptr;
    QComboBox *cmbPaper = nullptr;
    QComboBox *cmbOrientation = nullptr;
    QDoubleSpinBox *spnMarginLeft = nullptr;
    QDoubleSpinBox *spnMarginTop = nullptr;
    QDoubleSpinBox *spnMarginRight = nullptr;
    QDoubleSpinBox *spnMarginBottom = nullptr;

signals:
    void objectEdited(const QString &property, const QVariant &value);
    void bandEdited(const QString &property, const QVariant &value);
    void pageEdited(const QString &property, const QVariant &value);
    void loadPictureRequested();
    void clearPictureRequested();

private:
    void buildObjectPage();
    void buildBandPage();
    void buildPagePage();
    void emitFormat();
    void emitFrame();
    int frameOfButtons() const;

    QFormLayout *m_formatRows = nullptr;
    Showing m_showing = Showing::Page;
    bool m_loading = false;
    QString m_name, m_bandName, m_reportName, m_group, m_dataSet;
};

} // namespace ReportDesign
