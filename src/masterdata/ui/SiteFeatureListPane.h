#pragma once

#include <QGroupBox>

#include "masterdata/SiteFeatures.h"

class DataGrid;
class QPushButton;

// One list of the feature definition windows (groups, criteria, brands or models) with its buttons
// "Ekle", "Değiştir", "Sil", "Yukarı" and "Aşağı". Lists below the groups show the rows of one
// parent row (the group or brand chosen in the list beside them). Rights of screen 15: write to add,
// change and move, delete to delete.
class SiteFeatureListPane : public QGroupBox
{
    Q_OBJECT
public:
    // name: the middle of the component names ("Grup" gives grdGrup, btnGrupEkle, ...).
    SiteFeatureListPane(SiteFeatures::Level level, const QString &title, const QString &name, QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnYukari = nullptr;
    QPushButton *btnAsagi = nullptr;

    SiteFeatures::Level level() const { return m_level; }
    // Shows the rows of another parent (nothing happens when it is the one shown).
    void setParentRow(int parentId, const QString &parentName);
    int parentId() const { return m_parentId; }
    // Runs the list again and makes the row current (0: the row that was current).
    void reload(int selectId = 0);
    int currentId() const;
    QString currentName() const;
    int rowCount() const;

signals:
    // The current row changed, or the list was run again.
    void currentChanged();

private:
    void add();
    void edit();
    void remove();
    void moveCurrent(int step);
    // Opens the edit window of the level; the saved row's id, or 0.
    int openEdit(int id, const QString &name);

    SiteFeatures::Level m_level;
    int m_parentId = -1;
    QString m_parentName;
};
