#pragma once

#include <QWidget>

class QTimer;

namespace tarvo {

// The start-up picture: a borderless 480 x 260 window in the middle of the
// screen with the product name and version, drawn in code. Its timer fires
// once, 2500 ms after the window is made, and switches itself off; start-up
// keeps the splash up at least until then.
class TFrmSplash : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 260;
    static constexpr int kTimerMs = 2500;

    explicit TFrmSplash(QWidget *parent = nullptr);

    // True until the timer has fired.
    bool timerEnabled() const;
    // Processes events until the timer has fired.
    void waitForTimer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *mTimer1;
};

} // namespace tarvo
