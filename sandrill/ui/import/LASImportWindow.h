#pragma once

#include "platform/ui/RubberViews.h"
#include "platform/ui/VWindow.h"

#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QRadioButton;
class QTableView;

class VPushButton;
class VRadioSet;
class VTextField;

namespace sandrill {

struct ImportedLog;
class LogTableModel;

// The log import window: loads a log from an LAS file or a workbook sheet,
// shows it as a numbered table, takes the curve assignments and hands the
// log to the main window.
class LASImportWindow : public VWindow
{
    Q_OBJECT

public:
    explicit LASImportWindow(QWidget *parent = nullptr);
    ~LASImportWindow() override;

    // Window events.
    QString captureFileName() const override { return QStringLiteral("VX Log Data WindowCapture.png"); }
    void Event_Open() override;
    void Event_Resized() override;

    // The two importers: each asks for its source, reads and checks all of it,
    // and only then replaces the loaded log. A refused source changes nothing.
    void ImportLAS();
    void ImportExcel();

    // The same imports from a path chosen elsewhere (used by ImportLAS and
    // ImportExcel after their dialogs). Return true when the log was replaced.
    bool importLasFile(const QString &path);
    bool importWorkbookFile(const QString &path);

    // Rebuilds the table's columns and rows from the loaded log (also used
    // after a model load has replaced the log).
    void refreshTable();
    // Empties the table: no rows and no header, the column layout kept.
    void clearTable();

    // Control handlers.
    void ImportLASButton_Action();
    void ImportExcelButton_Action();
    void TextNeut_TextChange();
    void NeutMatrixButton_Action(int index);
    void CancelButton_Action();
    void ClearButton_Action();
    void SaveDatatoCSVButton_Action();
    void ContinueButton_Action();
    void ButtonSaveImage_Action();

    // Writes the imported table to the given file; false and a message on
    // failure (the old file, if any, is kept).
    bool saveTableCsv(const QString &path, QString *error) const;

    // Controls, in design order.
    VPushButton *ContinueButton = nullptr;
    QTableView *Listbox_Data = nullptr;
    VPushButton *ImportLASButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    QGroupBox *LogAssignments = nullptr;
    VTextField *TextDepth = nullptr;
    VTextField *TextGR = nullptr;
    VTextField *TextSP = nullptr;
    QLabel *sMin7 = nullptr;
    QLabel *sMin6 = nullptr;
    QLabel *sMin5 = nullptr;
    QLabel *sMin8 = nullptr;
    QLabel *sMin9 = nullptr;
    VTextField *TextNeut = nullptr;
    VTextField *TextDens = nullptr;
    QLabel *sMin10 = nullptr;
    VTextField *TextSon = nullptr;
    QLabel *sMin11 = nullptr;
    VTextField *TextPoro = nullptr;
    QLabel *sMin12 = nullptr;
    QLabel *sMin13 = nullptr;
    VTextField *TextRxo = nullptr;
    VTextField *TextRt = nullptr;
    QLabel *LabelPress = nullptr;
    VTextField *TextPerm = nullptr;
    QLabel *sMin16 = nullptr;
    QLabel *sMin17 = nullptr;
    VTextField *TextSWext = nullptr;
    QLabel *WellName2 = nullptr;
    QLabel *WellName = nullptr;
    VPushButton *ImportExcelButton = nullptr;
    RubberViews RubberViews1;
    VPushButton *CancelButton = nullptr;
    VPushButton *ClearButton = nullptr;
    VPushButton *SaveDatatoCSVButton = nullptr;
    QGroupBox *NeutronBox = nullptr;
    VRadioSet *NeutMatrixButton = nullptr; // member 0 Sandstone, 1 Limestone

    LogTableModel *tableModel() const { return m_tableModel; }

    // Builds the designed contents once (the constructor does it; a second
    // call does nothing).
    void buildForm() override;

private:
    void connectHandlers();
    // Replaces the loaded log with one that has been read and checked. It is
    // laid out first: false (and a message, nothing changed) when there is not
    // enough memory for it. Then the main window's results and the table are
    // emptied, `showSourceTexts` shows the source's own texts (well name...),
    // and the log is stored and shown.
    bool replaceLog(ImportedLog &log, const std::function<void()> &showSourceTexts);
    // What both imports do once the new log is in place and the wait window
    // is gone; the notice (cells read as missing) is said last, once.
    void finishImport(const QString &notice);

    LogTableModel *m_tableModel = nullptr;
    QRadioButton *m_sandstone = nullptr;
    QRadioButton *m_limestone = nullptr;
    bool m_built = false;
};

} // namespace sandrill
