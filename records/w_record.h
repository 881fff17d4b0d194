#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QGroupBox;
class StaticText;
class QPushButton;

// The records window: the current profile's results, skunks, streaks, last-ten results
// and averages, per rules and computer strength. It opens as it is created and fills
// itself from a freshly read store; the main window and the preferences refresh it while
// g::statsWindowOpen says it is open. It only shows: it writes no file. It floats beside
// the table without taking the keys from it, and neither Return nor Escape closes it.
class w_record : public QWidget {
    Q_OBJECT
public:
    explicit w_record(QWidget* parent = nullptr);
    ~w_record() override;

    // Rereads the current profile's files and rewrites the header and every figure.
    void RefreshStats();

    void pb_close_Action();
    void AddMenuHandlers() {}

    // A label or group box by its control name; nil for an unknown name.
    StaticText* label(const QString& name) const { return labels.value(name); }
    QGroupBox* groupBox(const QString& name) const { return boxes.value(name); }

    QPushButton* pb_close = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    // Its numbered parts, in order; docs/design.md says why they are numbered.
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void Event_Open();
    void Event_Close();

    QGroupBox* addGroupBox(const QString& name, const QRect& place, const QString& caption);
    // A label at a place given in window coordinates, inside `box` when one is named.
    StaticText* addLabel(const QString& name, const QRect& place, const QString& text,
                     Qt::Alignment align, const QString& box = QString());
    void setFigure(const QString& name, const QString& text);

    QHash<QString, StaticText*> labels;
    QHash<QString, QGroupBox*> boxes;
};
