// The grid's pop-up menu, its column chooser and the layout file of every workstation.

#include "frame/ui/DataGrid.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>

#include "frame/GridLayout.h"
#include "frame/IniFile.h"
#include "frame/Rights.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/GridHeader.h"
#include "frame/ui/TFrm_Inherited.h"

// Empty until installPopup() has set a name. The handlers that save test whether this file exists,
// so a grid without a name stores nothing.
QString DataGrid::layoutFile() const
{
    return m_layoutName.isEmpty() ? QString() : ProgramFolder::settingsFolder() + m_layoutName + QStringLiteral(".ini");
}

// The order of the steps matters: the name comes first because layoutFile() is built from it, and
// the header signals are connected only after the stored layout has been applied. If the settings
// folder cannot be made, the grid is left without a menu and without a stored layout.
void DataGrid::installPopup(const QString &layoutName)
{
    if (!FileSystem::ensureFolder(ProgramFolder::settingsFolder()))
        return;
    m_layoutName = layoutName;
    // A first run saves the grid as it stands, because the resize handler and setColumnShown()
    // only update a file that already exists.
    if (!QFile::exists(layoutFile()))
        writeLayout();

    m_popup = new QMenu(this);
    m_popup->setObjectName(layoutName);
    QAction *excel = m_popup->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnExcelAktar"));
    connect(excel, &QAction::triggered, this, [this] {
        // The window is looked up at each click. One with a screen number has the export run under
        // that screen's Report right; any other runs it with no right named.
        const auto *owner = qobject_cast<const TFrm_Inherited *>(window());
        if (owner && owner->rightsScreen() > 0)
            Action::run({owner->rightsScreen(), Rights::Report}, [this] { exportWithDialog(); });
        else
            Action::run([this] { exportWithDialog(); });
    });
    m_chooser = m_popup->addMenu(QStringLiteral("Sütun - Göster & Gizle"));
    m_chooser->setObjectName(QStringLiteral("mnSutunSecici"));
    // A menu the window had put on the grid stays, after a separator.
    const QList<QAction *> older = m_view->actions();
    // The list is a copy, so actions can be taken off the view while it is walked. They must leave
    // the view, since from here on the menu is what shows them.
    if (!older.isEmpty()) {
        m_popup->addSeparator();
        for (QAction *a : older) {
            m_view->removeAction(a);
            m_popup->addAction(a);
        }
    }
    // Ctrl+Shift+F12 puts the columns back as the window designed them.
    auto *restore = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), m_view);
    // Works while the focus is in the view or in a child of it, such as an open cell editor.
    restore->setContext(Qt::WidgetWithChildrenShortcut);
    connect(restore, &QShortcut::activated, this, [this] { restoreDefaultLayout(); });
    // With this policy the view emits a signal instead of showing a menu itself. For a scroll area
    // the position is in viewport coordinates, hence the mapping through viewport().
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->exec(m_view->viewport()->mapToGlobal(pos)); });

    applyLayout();
    // A resize changes one value, so only this column's WIDTH is replaced and the rest of the file
    // is kept.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_applyingLayout || !QFile::exists(layoutFile()))
            return;
        IniFile ini;
        if (!ini.load(layoutFile()))
            return;
        ini.setInt(m_model->columns().value(logical).name, QStringLiteral("WIDTH"), size);
        ini.save(layoutFile());
    });
    // A move can shift the place of several columns, so the whole file is written again; the
    // chooser lists the columns in screen order and has to follow.
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (m_applyingLayout || !QFile::exists(layoutFile()))
            return;
        writeLayout();
        rebuildChooser();
    });
}

// Removing the file is enough: applyLayout() then finds nothing to load, takes its branch for the
// design and writes a fresh file.
void DataGrid::restoreDefaultLayout()
{
    if (m_layoutName.isEmpty())
        return;
    QFile::remove(layoutFile());
    applyLayout();
}

// The old file is read before it is replaced, because DEF_VSB must survive. A column the user has
// hidden is written as not visible while DEF_VSB stays true, and so it keeps its entry in the
// chooser. Where the old file has no such value, the design's own is taken.
void DataGrid::writeLayout()
{
    // Columns in their visual order, with their current state; DEF_VSB from the design.
    QList<GridLayout::Column> cols;
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        const GridColumn &c = m_model->columns()[l];
        IniFile old;
        old.load(layoutFile());
        cols << GridLayout::Column{c.name, c.caption, m_header->sectionSize(l), !m_header->isSectionHidden(l),
                                   old.boolValue(c.name, QStringLiteral("DEF_VSB"), c.visible), c.band};
    }
    IniFile ini;
    GridLayout::write(ini, cols, bandCount());
    ini.save(layoutFile());
}

// Uses the stored layout if it can be read and matches the design's columns, and otherwise the
// design itself. The chooser is rebuilt either way, since both the order and the visibility may
// have changed.
void DataGrid::applyLayout()
{
    IniFile ini;
    QList<GridLayout::Column> known;
    for (const GridColumn &c : m_model->columns())
        known << GridLayout::Column{c.name, c.caption, c.width, c.visible, c.visible, c.band};
    std::optional<QList<GridLayout::Column>> stored;
    if (ini.load(layoutFile()))
        stored = GridLayout::read(ini, known, bandCount());
    // Moving and resizing sections fires the header's signals. The flag keeps their handlers from
    // saving a layout that is only half applied.
    m_applyingLayout = true;
    if (!stored) {
        // Unreadable, or it names a column that is gone: written again from the design.
        QFile::remove(layoutFile());
        // Going from left to right, each move leaves the places before c alone. From the screen
        // order 2, 0, 1 the first step gives 0, 2, 1 and the second 0, 1, 2.
        for (int c = 0; c < m_model->columnCount(); ++c) {
            m_header->moveSection(m_header->visualIndex(c), c);
            m_view->setColumnHidden(c, !m_model->columns()[c].visible);
            if (m_model->columns()[c].width > 0)
                m_view->setColumnWidth(c, m_model->columns()[c].width);
        }
        m_applyingLayout = false;
        writeLayout();
        rebuildChooser();
        return;
    }
    QList<GridLayout::Column> order = *stored;
    // The sort has to be stable to keep the stored order inside a band: x in band 1, y in band 0
    // and z in band 1 become y, x, z.
    if (bandCount() > 0) // bands keep their order; within a band the stored order
        std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.band < b.band; });
    for (int place = 0; place < order.size(); ++place) {
        const int l = columnOfName(order[place].name);
        if (l < 0)
            continue;
        m_header->moveSection(m_header->visualIndex(l), place);
        // Both flags must hold, so a column that is not allowed stays hidden even if it is marked
        // visible.
        m_view->setColumnHidden(l, !(order[place].visible && order[place].allowed));
        // Qt reports size 0 for a hidden section, so writeLayout() can have stored a 0. It is
        // passed over, and the column keeps the width it has.
        if (order[place].width > 0)
            m_view->setColumnWidth(l, order[place].width);
    }
    m_applyingLayout = false;
    rebuildChooser();
}

void DataGrid::rebuildChooser()
{
    // Null until installPopup() has built the menu.
    if (!m_chooser)
        return;
    m_chooser->clear();
    IniFile ini;
    ini.load(layoutFile());
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        const GridColumn &c = m_model->columns()[l];
        // A column the design hides has no entry.
        if (!ini.boolValue(c.name, QStringLiteral("DEF_VSB"), c.visible))
            continue;
        QAction *a = m_chooser->addAction(c.caption);
        a->setObjectName(c.name);
        a->setCheckable(true);
        // Set before the signal is connected, so that filling the menu does not call
        // setColumnShown(). The handler captures the name and not the index, and looks the column
        // up when it is used.
        a->setChecked(!m_header->isSectionHidden(l));
        const QString name = c.name;
        connect(a, &QAction::toggled, this, [this, name](bool on) { setColumnShown(name, on); });
    }
}

// Called by the chooser's entries and usable from code as well; view, file and check mark are
// brought into step. An unknown name changes nothing.
void DataGrid::setColumnShown(const QString &name, bool shown)
{
    const int l = columnOfName(name);
    if (l < 0)
        return;
    m_view->setColumnHidden(l, !shown);
    // The file is loaded after the column has changed: hiding or showing can fire sectionResized,
    // whose handler saves the same file, and a copy loaded earlier would undo that.
    if (!m_layoutName.isEmpty() && QFile::exists(layoutFile())) {
        IniFile ini;
        if (ini.load(layoutFile())) {
            ini.setBool(name, QStringLiteral("VISIBLE"), shown);
            ini.save(layoutFile());
        }
    }
    if (m_chooser)
        for (QAction *a : m_chooser->actions())
            if (a->objectName() == name && a->isChecked() != shown) {
                // Without the blocker setChecked() would emit toggled and call this method again.
                // After a click in the chooser the mark already agrees and this is not reached.
                const QSignalBlocker block(a);
                a->setChecked(shown);
            }
    m_footer->update();
}

// An unknown name counts as not shown.
bool DataGrid::isColumnShown(const QString &name) const
{
    const int l = columnOfName(name);
    return l >= 0 && !m_header->isSectionHidden(l);
}
