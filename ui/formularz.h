#pragma once
// The program's one window: the controls as named fields, the event
// handlers as methods, named as the form designer named them.
#include <QWidget>
#include <memory>
#include <string>

#include "platform/system_locale.h"

class QButtonGroup;
class QChart;
class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QValueAxis;
class TCSpinEdit;
class PictureSaveDialog;
class FormularzView;
class IterationRecord;
class Announcer;

class TFormularz;
// The window, set before the window's own construction code runs.
extern TFormularz* Formularz;

class TFormularz : public QWidget {
    Q_OBJECT
public:
    // Client area that holds the designed outer size of 1135 × 741 with the
    // usual frame and caption.
    static constexpr int kClientWidth = 1119;
    static constexpr int kClientHeight = 702;
    static constexpr int kOuterWidth = 1135;
    static constexpr int kOuterHeight = 741;

    // The decimal separator of the number fields and the chart's labels; the
    // tests pin it to ','.
    explicit TFormularz(char decimalSeparator = SystemDecimalSeparator(), QWidget* parent = nullptr);
    ~TFormularz() override;

    // The solve command (every bound event) and the chart export.
    void BitBtn1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);

    // The function chooser's item index, 0 to 3 (-1 with none selected).
    int RadioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int index);

    char decimalSeparator() const { return decimalSeparator_; }
    // How many times BitBtn1Click has started, for tests and diagnostics.
    int solveRuns() const { return solveRuns_; }

    // For windows that follow the solve command from outside: the record the
    // command fills with its iterations (none until one is set).
    void setIterationRecord(IterationRecord* record);

    // Where the window opens on a screen of the given size: centred on the
    // designed outer size, each edge raised to 0 when negative.
    static QPoint centredPosition(const QSize& screen);

    // Controls, in the order of the form's table.
    QGroupBox* RadioGroup1;
    QRadioButton* RadioGroup1Items[4];
    QLabel* Label4;
    TCSpinEdit* CSpinEdit1;
    QLineEdit* LE1;
    QLabel* LE1Label;
    QLineEdit* LE2;
    QLabel* LE2Label;
    QLineEdit* LE3;
    QLabel* LE3Label;
    QChartView* Chart1;
    QLineSeries* Series1;
    QLabel* Label1;
    QLineEdit* ME1;
    QLineEdit* ME2;
    QLineEdit* ME3;
    QPushButton* BitBtn1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* BitBtn2;
    QLabel* Label3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    // Not visible: the save dialog of BitBtn2Click. Replaceable, so that
    // tests answer it instead of a user.
    std::unique_ptr<PictureSaveDialog> SavePictureDialog1;

    // Speaks what each command came to through the screen reader.
    Announcer* announcer() const { return announcer_; }

signals:
    // After every run of BitBtn1Click, a nested one included, however it ended.
    void solveCommandEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void CreateChart();
    void SetTabOrder();
    void FormCreate();
    void BindEvents();
    void UpdateRadioGroupTabStop();
    void RescaleChartAxes();
    void MakeAccessible();
    // After a command (the outermost, when one runs nested): its outcome
    // spoken, the chart's description brought up to date.
    void TellOutcome(bool faulted, const std::string& faultText);
    // Runs work that refills the series (a solve command, the start-up
    // plot) with the axes rescaled once when it is over, however it ends,
    // instead of once per point.
    template <typename Work>
    void RefillSeries(Work&& work);

    char decimalSeparator_;
    std::unique_ptr<FormularzView> view_;
    QButtonGroup* radioItems_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    bool backgroundPressed_ = false;
    int solveRuns_ = 0;
    int solveDepth_ = 0;  // commands running, nested ones included
    Announcer* announcer_ = nullptr;
    int seriesRefills_ = 0;  // refills running, nested ones included
};
