/*
 * Lets the player type a line of text into a box built on Button. Typed input is filtered in
 * onInsertText() and passes through edit(), which stores it in the Line and emits textChanged;
 * setText() stores without filter or signal. Line shifts, clips and draws the text, so fitInBox()
 * has to follow a change of text, font or size. Disabling or hiding the box, its exit, or a touch
 * it does not take closes the keyboard.
 */
#include "engine/widget/EditBox.h"

#include "engine/base/Clock.h"
#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextField.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kMargin = 6;
constexpr float kFontShareOfHeight = 0.6f;
constexpr float kLargestAutomaticFont = 32;
constexpr float kCursorWidth = 2;
constexpr std::int64_t kBlinkMs = 500;

} // namespace

/// The text and its cursor, clipped to the box.
class EditBox::Line : public TextField {
public:
    // Only stores the reference, as the box is still being constructed when it makes its line.
    explicit Line(const EditBox& box) : m_box(box) { setAnchor({0, 0.5}); }

    void fitInBox()
    {
        // Text that is too wide shifts left until the cursor meets the right margin: 250 wide in a
        // box of 200, it overhangs the 188 between the margins by 64 with its cursor, so it starts
        // at -58 and the cursor ends at 194.
        const Size room = m_box.contentSize();
        const float overhang = std::max(typedWidth() + kCursorWidth - (room.width - 2 * kMargin), 0.f);
        setPosition(kMargin - overhang, room.height / 2);
    }

    void visit(Renderer& renderer, const Affine& boxToWorld) override
    {
        const Size room = m_box.contentSize();
        const Rect window(kMargin, 0, room.width - 2 * kMargin, room.height);
        renderer.clipToRect(boxToWorld.apply(window), [&] { TextField::visit(renderer, boxToWorld); });
    }

    void draw(Renderer& renderer, const Affine& toWorld) override
    {
        TextField::draw(renderer, toWorld);
        // Shown and hidden for 500 ms in turn: 1200 / 500 is 2, so shown; 1700 / 500 is 3, so
        // hidden.
        if (m_box.isEditing() && Clock::instance().steadyMs() / kBlinkMs % 2 == 0) {
            const Rect cursor(typedWidth(), (contentSize().height - fontSize()) / 2, kCursorWidth, fontSize());
            renderer.drawQuad(material(nullptr), toWorld, cursor, {}, vertexColor());
        }
    }

private:
    // With nothing typed the cursor belongs at the start of the line, whatever width the line has.
    float typedWidth() const { return inputText().empty() ? 0 : contentSize().width; }

    const EditBox& m_box;
};

EditBox::EditBox(Size size) : m_line(make<Line>(*this))
{
    setZoomOnTouch(false);
    addChild(m_line);
    setContentSize(size);
}

EditBox::~EditBox() = default;

const std::string& EditBox::text() const
{
    return m_line->inputText();
}

void EditBox::setText(std::string_view text)
{
    m_line->setInputText(text);
    m_line->fitInBox();
}

void EditBox::setPlaceholder(std::string_view text)
{
    m_line->setPlaceholder(text);
}

void EditBox::setFont(std::string_view name, float size)
{
    m_fontChosen = true;
    m_line->setFont(name, size);
    m_line->fitInBox();
}

void EditBox::setFontColor(Color color)
{
    m_line->setColor(color);
}

void EditBox::openKeyboard()
{
    if (isEnabled())
        InputMethod::instance().attach(this);
}

void EditBox::closeKeyboard()
{
    InputMethod::instance().detach(this);
}

bool EditBox::isEditing() const
{
    return InputMethod::instance().focused() == this;
}

void EditBox::onInsertText(std::string_view piece)
{
    if (piece == "\n") {
        closeKeyboard();
        returned.emit(this);
        return;
    }
    // The limit counts code points, not bytes, and cuts a long piece short: with a limit of 5,
    // "abc" and a piece of "defg" give "abcde".
    std::u32string codes = utf8::decode(text());
    for (const char32_t code : utf8::decode(piece))
        if (codes.size() < m_maxLength && accepts(code))
            codes += code;
    edit(utf8::encode(codes));
}

void EditBox::onDeleteBackward()
{
    if (!text().empty())
        edit(utf8::prefix(text(), m_line->characterCount() - 1));
}

void EditBox::onFocusGained()
{
    editingBegan.emit(this);
}

void EditBox::onFocusLost()
{
    editingEnded.emit(this);
}

void EditBox::setEnabled(bool enabled)
{
    Button::setEnabled(enabled);
    if (!enabled)
        closeKeyboard();
}

void EditBox::setVisible(bool visible)
{
    Button::setVisible(visible);
    if (!visible)
        closeKeyboard();
}

void EditBox::setContentSize(Size size)
{
    Button::setContentSize(size);
    // A height of 40 gives a font of 24, and 60 would give 36 but is capped at 32. A font chosen
    // by setFont() keeps its size.
    if (!m_fontChosen && size.height > 0)
        m_line->setFontSize(std::min(std::round(size.height * kFontShareOfHeight), kLargestAutomaticFont));
    m_line->fitInBox();
}

bool EditBox::onTouchBegan(Touch& touch)
{
    if (Button::onTouchBegan(touch))
        return true;
    closeKeyboard();
    return false;
}

void EditBox::onExit()
{
    closeKeyboard();
    Button::onExit();
}

bool EditBox::accepts(char32_t code) const
{
    // Outside the digits mode this still refuses control characters, such as a newline within a
    // longer piece.
    return m_inputMode == InputMode::Digits ? code >= U'0' && code <= U'9' : code >= U' ';
}

void EditBox::edit(std::string_view text)
{
    // Input that was refused whole leaves the text as it was, so no signal goes out.
    if (text == this->text())
        return;
    setText(text);
    textChanged.emit(this);
}

} // namespace engine
