/*
 * Puts a title bar over a stacked widget in which index 0 is always the root screen and index 1,
 * when present, is the pushed one. The stack's count is the only record of which is shown, so push
 * and pop change the stack, the title and the back button together. Closing is left to the dismiss
 * callback: the frame never hides or deletes itself.
 */
#include "ui/SheetChrome.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/PlainText.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

SheetChrome::SheetChrome(const QString& title, QWidget* root, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), rootTitle_(title), dismiss_(std::move(dismiss)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 10, 12, 10);

    back_ = new QToolButton(bar);
    back_->setObjectName(QStringLiteral("retour-feuille"));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setIcon(symbolIcon("chevron.left", Theme::accent().resolved(), 18));
    back_->setAutoRaise(true);
    back_->setProperty("symbol", QStringLiteral("chevron.left"));
    back_->setText(rootTitle_);
    back_->setHidden(true);
    connect(back_, &QToolButton::clicked, this, &SheetChrome::pop);

    title_ = plainLabel(title, bar);
    title_->setFont(textFont(TextStyle::headline));
    title_->setAlignment(Qt::AlignCenter);

    close_ = new QPushButton(tr("Fermer"), bar);
    close_->setObjectName(QStringLiteral("fermer-feuille"));
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so a frame built without a callback ignores
        // the press.
        if (dismiss_) dismiss_();
    });

    barLayout->addWidget(close_);
    barLayout->addWidget(back_);
    barLayout->addWidget(title_, 1);
    // Balances the button so that the title stays centred.
    barLayout->addSpacing(close_->sizeHint().width());

    stack_ = new QStackedWidget(this);
    stack_->addWidget(root);
    layout->addWidget(bar);
    layout->addWidget(stack_, 1);
}

void SheetChrome::push(QWidget* screen, const QString& title) {
    // Drops the screen pushed earlier, so the depth never passes two and pop always lands on the
    // root. removeWidget does not delete the widget, hence deleteLater, which also lets a push
    // made from a button of that screen finish first.
    while (stack_->count() > 1) {
        QWidget* pushed = stack_->widget(stack_->count() - 1);
        stack_->removeWidget(pushed);
        pushed->deleteLater();
    }
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
    title_->setText(title);
    back_->setHidden(false);
}

void SheetChrome::pop() {
    if (stack_->count() < 2) return;
    QWidget* pushed = stack_->widget(stack_->count() - 1);
    stack_->removeWidget(pushed);
    pushed->deleteLater();
    stack_->setCurrentIndex(0);
    title_->setText(rootTitle_);
    back_->setHidden(true);
}

void SheetChrome::setRootTitle(const QString& title) {
    rootTitle_ = title;
    back_->setText(title);
    // While another screen is pushed the title belongs to it; pop later puts the new root title
    // back.
    if (stack_->count() < 2) title_->setText(title);
}

QString SheetChrome::shownTitle() const { return title_->text(); }

QWidget* SheetChrome::shownScreen() const { return stack_->currentWidget(); }

} // namespace tavrelo
