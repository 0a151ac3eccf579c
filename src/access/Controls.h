#pragma once
#include "Access.h"
#include <QObject>
#include <QPointer>

// The helpers behind Access.h: each is a child of its control and watches the control's events.
namespace zorbel::access {

// Space and Enter on a button or picture; the name from the tooltip, or one of our texts.
class Activator : public QObject {
    Q_OBJECT
public:
    Activator(QWidget* w, std::function<void()> press);
    void press() { m_press(); }
    void setFallback(int16_t englishTipId)
    {
        m_fallback = englishTipId;
        m_english = QString();
        rename();
    }
    void setText(Text t) { m_text = t; m_hasText = true; rename(); }
    void rename();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_widget;
    std::function<void()> m_press;
    int16_t m_fallback = 0;
    QString m_english;
    bool m_tipSet = false;
    Text m_text = Text::Close;
    bool m_hasText = false;
};

class SliderKeys : public QObject {
    Q_OBJECT
public:
    SliderKeys(QWidget* w, SliderModel model);
    const SliderModel& model() const { return m_model; }
    // Moves by delta, or to an end, as a drag that lands there would.
    void step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_widget;
    SliderModel m_model;
    int m_announced = 0;
};

// Names of our own that follow the language: renamed when a tooltip changes, which is when the
// drawing window applies the texts of a language.
void keepNamed(QWidget* w, Text name);
void renameAll();

// Marks the program's main windows, which a screen reader is told are windows.
constexpr const char* kWindowProperty = "zorbelAccessWindow";

// The accessible interfaces of these controls come from a factory of ours.
void installFactory();

} // namespace zorbel::access
