#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class QFrame;
class TAlternateBtn;
class TCalculate;
class TDataGridModel;
class THelpWindow;
class TPreservateData;
class TResultTable;
class TStringGrid;

// Program-wide state shared by the window's handlers.
// The result-table row that the next new combination goes to: listed combinations + 1.
extern qint32 NextResultRow;
// Row heights worked out at the last reset of the past-data table and of the result table.
extern qint32 DataRowHeight;
extern qint32 CalcRowHeight;
// The worker of the latest calculation; null once it has destroyed itself.
extern QPointer<TCalculate> CalculateThread;

// The top-left corner that centres a window of the given outer size on a screen; an edge whose
// screen extent is not larger than the window's goes to 0.
QPoint CentredOrigin(const QSize& screen, const QSize& window);

// A toggle button's number: the characters that follow "AlternateBtn" in its name.
int AlternateBtnNumber(const TAlternateBtn* button);

// A number in full-width digits ("０" to "９"), as the toggle buttons' captions show it.
QString FullWidthDigits(int number);

// The one window of コロビン: a toolbar and three pages (calculation, past data, exclusion).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    int LotoCols() const { return FLotoCols; }
    TPreservateData* PreservateData() const { return FPreservateData; }
    TResultTable* ResultTable() const { return FResultTable; }
    // From the start of a run to its end notification.
    bool IsCalculating() const { return FRunning; }
    // The path of the data file "Korobin.lst".
    QString DataFilePath() const;

    // Start-up and shut-down.
    void FormCreate();
    // Answers whether the window may close; false keeps it open (a failed save).
    bool FormClose();

    // Pages.
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet2Hide();
    void TabSheet3Show();

    // Toolbar.
    void CloseSpeedButtonClick();
    void PrintSpeedButtonClick();
    void HelpSpeedButtonClick();
    void Loto6AndMiniChangeClick();

    // Tables.
    void InitCalculateGrid();
    void InitDataGrid();
    void StoreDataGrid();
    void LoadDataGrid();
    void StringGridTopLeftChanged(TStringGrid* sender);
    void DataStringGridKeyPress(QChar& key);

    // Calculation control.
    void CalculateBitBtnClick();
    void HaltBitBtnClick();
    void ClearBitBtnClick();
    void OnCalculateTerminate();

    // Exclusion page.
    void AlternateBtnTurnON(TAlternateBtn* sender);
    void AlternateBtnTurnOFF(TAlternateBtn* sender);
    void AlternateBtnSwitchChangeQuery(TAlternateBtn* sender, bool& canChange);
    void UpdateAlternateLimit();

    // The toggle buttons in the window's order (AlternateBtn1 .. AlternateBtn43).
    const QList<TAlternateBtn*>& AlternateButtons() const { return FAlternateBtns; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateToolBar();
    void CreateCalculatePage();
    void CreateDataPage();
    void CreateExclusionPage();
    void LayOutPages();
    void PageChanged(int index);
    void SetRunning(bool running);
    void WaitForCalculation();

    // Game mode: the past-data table's column count, 7 = Loto 6, 6 = Mini Loto.
    int FLotoCols = 7;
    // The store in use.
    TPreservateData* FPreservateData = nullptr;
    bool FCreated = false;
    bool FClosed = false;
    bool FRunning = false;
    int FActivePage = 0;

    QWidget* ToolBar1 = nullptr;
    QToolButton* CloseSpeedButton = nullptr;
    QToolButton* PrintSpeedButton = nullptr;
    QPushButton* Loto6AndMiniChange = nullptr;
    QToolButton* HelpSpeedButton = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QFrame* Panel1 = nullptr;
    QCheckBox* UsedPastDataCheckBox = nullptr;
    QPushButton* CalculateBitBtn = nullptr;
    QPushButton* HaltBitBtn = nullptr;
    QPushButton* ClearBitBtn = nullptr;
    TStringGrid* CalculateStringGrid = nullptr;
    TStringGrid* DataStringGrid = nullptr;
    TResultTable* FResultTable = nullptr;
    TDataGridModel* FDataModel = nullptr;
    QList<TAlternateBtn*> FAlternateBtns;
    QPointer<THelpWindow> FHelpWindow;
};
