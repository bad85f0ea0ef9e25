/*
 * Fills two drag-only trees, one with the fields of the data sets and one with ready expressions,
 * and passes an entry on by two routes: a double click emits expressionActivated, and a drag packs
 * the entry in mimeData. Both routes read the values kept in the item data roles and not the
 * visible columns. In both trees the top-level items are headings, so having a parent is what
 * marks an item as usable. setDataSets rebuilds its tree from nothing, so item pointers taken
 * before the call are no longer valid after it.
 */
#include "reporting/engine/ui/DataPanel.h"

#include <QHeaderView>
#include <QMimeData>

#include "reporting/engine/ui/DesignerIcons.h"
#include "reporting/engine/ui/DesignerView.h"

namespace ReportDesign {

namespace {

// Goes by the stored type, so a text such as "12" does not count as a number.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

// An invalid value or an unlisted type gives an empty text, and the field tooltip then leaves its
// type line out.
QString typeCaption(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("ondalık sayı");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QStringLiteral("tamsayı");
    case QMetaType::QDate: return QStringLiteral("tarih");
    case QMetaType::QDateTime: return QStringLiteral("tarih ve saat");
    case QMetaType::QTime: return QStringLiteral("saat");
    case QMetaType::QByteArray: return QStringLiteral("ikili veri (resim)");
    case QMetaType::QString: return QStringLiteral("metin");
    default: return {};
    }
}

} // namespace

// Both names go into one arg() call, so a "%2" inside a set name is not replaced by the field. The
// set Fatura and the field No give [Fatura."No"]. Callers that need the form without brackets cut
// off the first and last character.
QString fieldExpression(const QString &set, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(set, field);
}

// --- fields -----------------------------------------------------------------------------------

FieldTree::FieldTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Başlık")});
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    setColumnWidth(0, 150);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            emit expressionActivated(fieldExpression(item->data(0, SetRole).toString(), item->data(0, FieldRole).toString()));
    });
}

void FieldTree::setDataSets(const Report::DataSets &data)
{
    clear();
    for (const Report::DataSet &set : data.all()) {
        auto *top = new QTreeWidgetItem(this);
        top->setText(0, set.name());
        top->setIcon(0, Icons::icon(Icons::DataSet));
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        // A set without a master shows only its row count, while a detail set also names the
        // master it hangs on.
        const QString role = set.masterSet().isEmpty()
                               ? QStringLiteral("%1 kayıt").arg(set.rowCount())
                               : QStringLiteral("%1 detayı, %2 kayıt").arg(set.masterSet()).arg(set.rowCount());
        top->setText(1, role);
        top->setForeground(1, QColor(0x5A, 0x6A, 0x7E));
        QString tip = QStringLiteral("Veri kümesi \"%1\"").arg(set.name());
        if (!set.masterSet().isEmpty())
            tip += QStringLiteral("\n%1.%2 = %3.%4 ile bağlı").arg(set.name(), set.detailKey(), set.masterSet(), set.masterKey());
        top->setToolTip(0, tip);
        // Leaving out the selectable and drag flags keeps the heading from being dragged, as it
        // stands for no field.
        top->setFlags(Qt::ItemIsEnabled);
        for (const QString &f : set.fields()) {
            auto *item = new QTreeWidgetItem(top);
            item->setText(0, f);
            item->setIcon(0, Icons::icon(Icons::Field));
            // A caption equal to the field name would show the same word twice, so the second
            // column stays empty then.
            const QString caption = set.caption(f);
            item->setText(1, caption != f ? caption : QString());
            // Set and field are kept apart here because the visible text holds only the field,
            // while fieldItem, the double click and the drag need these raw names.
            item->setData(0, SetRole, set.name());
            item->setData(0, FieldRole, f);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            // The type is read from the first row's value, so a set without rows shows no type and
            // its value() is not called.
            const QString kind = set.rowCount() ? typeCaption(set.value(0, f)) : QString();
            QString fieldTip = fieldExpression(set.name(), f);
            if (caption != f)
                fieldTip += u'\n' + caption;
            if (!kind.isEmpty())
                fieldTip += QStringLiteral("\n(%1)").arg(kind);
            // A hidden field is only greyed and explained in the tooltip; it keeps its drag flag
            // and can still be placed on the page.
            if (set.isHidden(f)) {
                fieldTip += QStringLiteral("\nTablolarda gösterilmeyen alan");
                item->setForeground(0, QColor(0x8A, 0x96, 0xA6));
            }
            fieldTip += QStringLiteral("\nSayfaya sürükleyin ya da çift tıklayıp seçili metne ekleyin.");
            item->setToolTip(0, fieldTip);
            item->setToolTip(1, fieldTip);
        }
        top->setExpanded(true);
    }
}

// Compares names without regard to case and returns the first match. When a set matches but lacks
// the field, the search goes on with the next top-level item instead of giving up.
QTreeWidgetItem *FieldTree::fieldItem(const QString &set, const QString &field) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (top->text(0).compare(set, Qt::CaseInsensitive) != 0)
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->data(0, FieldRole).toString().compare(field, Qt::CaseInsensitive) == 0)
                return top->child(j);
    }
    return nullptr;
}

QStringList FieldTree::mimeTypes() const
{
    return {Mime::Field, QStringLiteral("text/plain")};
}

QMimeData *FieldTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Returning nullptr keeps Qt from starting a drag for a heading. Only the first item is read,
    // which is enough because the tree allows a single selection.
    if (items.isEmpty() || !items.first()->parent())
        return nullptr;
    const QString set = items.first()->data(0, SetRole).toString();
    const QString field = items.first()->data(0, FieldRole).toString();
    auto *mime = new QMimeData;
    // The designer's own format carries the raw names in UTF-8 with a line break between them, as
    // in "Fatura", break, "No", so a receiver can split them without parsing an expression. Plain
    // text carries the finished expression for other targets.
    mime->setData(Mime::Field, (set + u'\n' + field).toUtf8());
    mime->setText(fieldExpression(set, field));
    return mime;
}

// --- expressions ------------------------------------------------------------------------------

ExpressionList::ExpressionList(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Açıklama"), QStringLiteral("İfade")});
    setColumnWidth(0, 130);
    header()->setStretchLastSection(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setRootIsDecorated(true);
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            emit expressionActivated(item->data(0, ExpressionRole).toString());
    });
    // Fills the list with the fixed expressions at once, so it is usable before any data sets
    // arrive; the samples then use made-up field names.
    setDataSets({});
}

// The group has to be a heading item, since an entry without a parent would be ignored by both the
// double click and the drag. The expression is stored in its role as well as shown, and the role
// is what gets handed on.
void ExpressionList::add(QTreeWidgetItem *group, const QString &caption, const QString &expression)
{
    auto *item = new QTreeWidgetItem(group);
    item->setText(0, caption);
    item->setText(1, expression);
    item->setIcon(0, Icons::icon(Icons::Expression));
    item->setData(0, ExpressionRole, expression);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    item->setToolTip(0, expression);
    item->setToolTip(1, expression);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(font().pointSizeF() * 0.95);
    item->setFont(1, mono);
}

void ExpressionList::setDataSets(const Report::DataSets &data)
{
    clear();
    // The heading is created inside the tree before it is spanned and expanded, because both
    // settings need an item that already belongs to a view.
    auto group = [this](const QString &caption) {
        auto *g = new QTreeWidgetItem(this);
        g->setText(0, caption);
        QFont bold = g->font(0);
        bold.setBold(true);
        g->setFont(0, bold);
        g->setFlags(Qt::ItemIsEnabled);
        g->setFirstColumnSpanned(true);
        g->setExpanded(true);
        return g;
    };
    QTreeWidgetItem *page = group(QStringLiteral("Sayfa ve tarih"));
    add(page, QStringLiteral("Sayfa numarası"), QStringLiteral("[Page#]"));
    add(page, QStringLiteral("Sayfa sayısı"), QStringLiteral("[TotalPages#]"));
    // An entry may mix literal text with several bracketed expressions; it is handed on as one
    // string.
    add(page, QStringLiteral("Sayfa n / m"), QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
    add(page, QStringLiteral("Satır numarası"), QStringLiteral("[Line#]"));
    add(page, QStringLiteral("Bugünün tarihi"), QStringLiteral("[Date]"));
    add(page, QStringLiteral("Saat"), QStringLiteral("[Time]"));
    add(page, QStringLiteral("Tarih ve saat"), QStringLiteral("[Now]"));

    // Totals over the sets' number fields, counts over their rows.
    QTreeWidgetItem *totals = group(QStringLiteral("Toplamlar"));
    // These carry examples from the data into the entries after the loop: the first set with a
    // usable number supplies sampleNumber, and the first visible text field of any set supplies
    // sampleText.
    QString sampleSet, sampleNumber, sampleText;
    for (const Report::DataSet &set : data.all()) {
        QString number;
        for (const QString &f : set.fields()) {
            if (set.isHidden(f) || !set.rowCount())
                continue;
            const QVariant v = set.value(0, f);
            // The first Double or Float field is taken even when whole numbers come before it:
            // with Adet as an int and Tutar as a double, Tutar is totalled.
            if (number.isEmpty() && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float))
                number = f;
            if (sampleText.isEmpty() && v.typeId() == QMetaType::QString) {
                // Cutting the outer brackets turns [Fatura."Adi"] into Fatura."Adi", the form that
                // fits inside a function call.
                sampleText = fieldExpression(set.name(), f).mid(1).chopped(1);
            }
        }
        // Without a decimal field the first visible whole number is taken, passing over names that
        // end in "Id", since a sum of keys means nothing. With MusteriId and Adet the choice is
        // Adet.
        if (number.isEmpty()) {
            for (const QString &f : set.fields())
                if (!set.isHidden(f) && set.rowCount() && isNumber(set.value(0, f)) && !f.endsWith(QLatin1String("Id"), Qt::CaseInsensitive)) {
                    number = f;
                    break;
                }
        }
        const QString field = fieldExpression(set.name(), number).mid(1).chopped(1);
        if (!number.isEmpty()) {
            add(totals, QStringLiteral("%1 toplamı").arg(set.caption(number)), QStringLiteral("[SUM(%1)]").arg(field));
            if (sampleSet.isEmpty()) {
                sampleSet = set.name();
                sampleNumber = field;
            }
        }
        // The count needs some field as its argument, so the first one serves, hidden or not.
        // Unlike the total, it is therefore offered for a set without rows too.
        if (!set.fields().isEmpty())
            add(totals, QStringLiteral("%1 kayıt sayısı").arg(set.name()),
                QStringLiteral("[COUNT(%1)]").arg(fieldExpression(set.name(), set.fields().first()).mid(1).chopped(1)));
    }
    // With no number found, a made-up field keeps the samples below complete, to be replaced by
    // hand.
    if (sampleNumber.isEmpty())
        sampleNumber = QStringLiteral("Set.\"Tutar\"");
    add(totals, QStringLiteral("Ortalama"), QStringLiteral("[AVG(%1)]").arg(sampleNumber));
    add(totals, QStringLiteral("En büyük"), QStringLiteral("[MAX(%1)]").arg(sampleNumber));

    QTreeWidgetItem *functions = group(QStringLiteral("İşlevler"));
    if (sampleText.isEmpty())
        sampleText = QStringLiteral("Set.\"Adi\"");
    add(functions, QStringLiteral("Koşullu metin"), QStringLiteral("[IIF(%1 > 0, 'Var', 'Yok')]").arg(sampleNumber));
    add(functions, QStringLiteral("Tutar yazıyla"), QStringLiteral("[Words(%1)]").arg(sampleNumber));
    add(functions, QStringLiteral("Para biçimi"), QStringLiteral("[Money(%1)]").arg(sampleNumber));
    add(functions, QStringLiteral("Sayı biçimi"), QStringLiteral("[FormatFloat('#,##0.00', %1)]").arg(sampleNumber));
    add(functions, QStringLiteral("Tarih biçimi"), QStringLiteral("[FormatDateTime('dd.MM.yyyy HH:mm', Now)]"));
    add(functions, QStringLiteral("Büyük harf"), QStringLiteral("[UpperCase(%1)]").arg(sampleText));
    add(functions, QStringLiteral("Kırpılmış metin"), QStringLiteral("[Trim(%1)]").arg(sampleText));
}

QStringList ExpressionList::mimeTypes() const
{
    return {Mime::Expression, QStringLiteral("text/plain")};
}

QMimeData *ExpressionList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // As in the field tree, a heading gives no data and so no drag.
    if (items.isEmpty() || !items.first()->parent())
        return nullptr;
    const QString expression = items.first()->data(0, ExpressionRole).toString();
    auto *mime = new QMimeData;
    // Both formats hold the same string here, as there is no set and field pair to keep apart.
    mime->setData(Mime::Expression, expression.toUtf8());
    mime->setText(expression);
    return mime;
}

} // namespace ReportDesign
