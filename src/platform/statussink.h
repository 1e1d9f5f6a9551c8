#pragma once

#include <QString>

namespace tarvo {

// Where long operations and editing report to the user: the main window's
// status-bar panels (0 state text, 1 position or progress text, 2 empty,
// 3 drag-sum, 4 date) and its progress bar. Headless code gets the null sink.
class StatusSink
{
public:
    virtual ~StatusSink() = default;

    virtual void setPanelText(int panel, const QString &text) = 0;
    virtual QString panelText(int panel) const = 0;
    // The progress bar: shown with a range 0..maximum, moved, hidden again.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;
    // Lets the window repaint and handle input at fixed points of a long pass.
    virtual void processEvents() {}
};

class NullStatusSink : public StatusSink
{
public:
    void setPanelText(int panel, const QString &text) override
    {
        if (panel >= 0 && panel < 5)
            mTexts[panel] = text;
    }
    QString panelText(int panel) const override
    {
        return (panel >= 0 && panel < 5) ? mTexts[panel] : QString();
    }
    void showProgress(int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}

private:
    QString mTexts[5];
};

} // namespace tarvo
