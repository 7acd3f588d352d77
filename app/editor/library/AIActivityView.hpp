#pragma once
// The assistant's progress card, laid over the bottom of the window: while a request runs, a turning ring,
// "L'assistant prépare sa réponse…" and a bar creeping towards 95 %; after the answer, the notice the run left
// in the store, hidden again after 10 seconds. A press opens the conversation. With neither it takes no room.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "store/Clock.hpp"

class QProgressBar;
class QVariantAnimation;

namespace tavrelo {

class EditorStore;
class PaintedButton;

// The bar's value t seconds after the request was sent: 0.95 × (1 − e^(−t/22)); a negative time counts as 0.
double assistantProgress(double elapsedSeconds);

class AIActivityView final : public QWidget {
    Q_OBJECT

public:
    enum class Shown { nothing, working, answer };
    static constexpr double tickSeconds = 0.25;
    static constexpr double noticeSeconds = 10;

    AIActivityView(EditorStore& store, std::function<void()> onOpen, QWidget* parent = nullptr);
    ~AIActivityView() override;

    Shown shown() const { return shown_; }
    bool turning() const { return turning_; }
    // The bar's value (0 to 1) as last computed.
    double progress() const { return progress_; }
    PaintedButton* workingCard() const { return working_; }
    PaintedButton* answerCard() const { return answer_; }
    QProgressBar* progressBar() const { return bar_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Decides which card shows; a store change made while deciding is looked at once this pass is done.
    void refresh();
    void apply();
    void press();
    void startTicks();
    void stopTicks();
    void tick();
    void startNoticeTask(const std::string& text);
    // Ends the notice's wait early; the notice is cleared when it is still the one the wait was for.
    void endNoticeTask();
    void animateIn(QWidget* card);

    EditorStore& store_;
    std::function<void()> onOpen_;
    Shown shown_ = Shown::nothing;
    bool turning_ = false;
    double progress_ = 0;
    double ringAngle_ = 0;
    std::optional<Clock::TimerId> tickTimer_;
    std::optional<Clock::TimerId> noticeTimer_;
    std::string noticeText_;
    bool refreshing_ = false;
    bool again_ = false;

    PaintedButton* working_;
    PaintedButton* answer_;
    QProgressBar* bar_;
    QVariantAnimation* ring_;
    QVariantAnimation* reveal_;
};

} // namespace tavrelo
