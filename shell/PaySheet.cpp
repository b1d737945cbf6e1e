/*
 * Draws a payment sheet over the game and reports the player's choice to Java. Java's `show`
 * reaches the current sheet through a file-wide pointer and calls `offer`, which attaches the
 * sheet to the director's overlay, rebuilds its contents and fills in the texts. A touch that ends
 * on a key or beside the panel leads to `answer`, which takes the sheet down and calls the Java
 * method of the same name. The sheet object can be offered again after that.
 */
#include "shell/PaySheet.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "shell/JavaVm.h"

#include <limits>

namespace shell {
namespace {

using namespace engine;

constexpr const char* kJavaClass = "com/morvask/quorvel/PaySheet";
constexpr Color kVeil{0, 0, 0, 150};
constexpr Color kBoard{34, 38, 48, 250};
constexpr Color kPayKey{58, 118, 214};
constexpr Color kCancelKey{86, 92, 108};
constexpr Size kPanel{520, 300};
constexpr Size kKey{220, 64};
constexpr float kGap = 24;
constexpr int kAboveTheOverlay = std::numeric_limits<int>::max() - 1;

// A static native receives no sheet, so it finds the current one here. The pointer owns nothing,
// and the environment is valid only on the thread it belongs to.
JNIEnv* javaEnv = nullptr;
PaySheet* sheet = nullptr;

void JNICALL show(JNIEnv* env, jclass, jstring item, jstring price)
{
    if (sheet)
        sheet->offer(textOf(env, item), textOf(env, price));
}

// Takes the centre but positions the layer by its lower left corner: a 220 by 64 key centred on
// (138, 56) is placed at (28, 24).
Ref<Node> plate(Color color, Size size, Vec2 centre)
{
    auto layer = make<ColorLayer>(color, size);
    layer->setPosition(centre - Vec2{size.width / 2, size.height / 2});
    return layer;
}

Ref<Label> lettering(Node& parent, std::string_view text, float size, Vec2 place)
{
    auto label = Label::create(text, "", size);
    label->setPosition(place);
    parent.addChild(label);
    return label;
}

} // namespace

PaySheet::PaySheet(JNIEnv* env)
{
    // It is among the first to see a touch, as a phone's own window lies above the game's.
    enableTouches(std::numeric_limits<int>::min(), true);
    sheet = this;
    javaEnv = env;
    const jclass java = env->FindClass(kJavaClass);
    if (!java) {
        env->ExceptionClear();
        logError("payment sheet: the shell's class is missing");
        return;
    }
    static const JNINativeMethod kMethods[] = {
        {const_cast<char*>("show"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&show)},
    };
    if (env->RegisterNatives(java, kMethods, std::size(kMethods)) != JNI_OK) {
        env->ExceptionClear();
        logError("payment sheet: cannot register its methods");
    }
    env->DeleteLocalRef(java);
}

PaySheet::~PaySheet()
{
    // A sheet made later may have taken the place already, and must keep it.
    if (sheet == this)
        sheet = nullptr;
}

void PaySheet::offer(const std::string& item, const std::string& price)
{
    m_isShown = true;
    if (!parent()) // Also after the director has cleared the stage.
        Director::instance().overlay()->addChild(this, kAboveTheOverlay);
    // This replaces the labels, so the texts can only be set afterwards. It runs for each offer,
    // which also fits the sheet to a frame that has changed size since the last one.
    layOut();
    m_item->setText(item);
    m_price->setText(price);
    m_payLabel->setText("Pay " + price);
    logInfo("The payment service offers {} for {}", item, price);
}

void PaySheet::layOut()
{
    removeAllChildren();
    // The phone's own window covers the whole frame, which the world fills only in one direction, and it lies within
    // the overlay, which stands at the scene offset.
    const Director& director = Director::instance();
    const Size frame = director.frameSize();
    // Frame coordinates grow downwards and the world's upwards, so the frame's lower edge, at its
    // full height, gives the world's bottom.
    const Vec2 bottomLeft = director.frameToWorld({0, frame.height});
    const Vec2 topRight = director.frameToWorld({frame.width, 0});
    const Size window{topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
    setContentSize(window);
    setPosition(bottomLeft - director.sceneOffset());
    addChild(plate(kVeil, window, {window.width / 2, window.height / 2}));

    const Vec2 centre{window.width / 2, window.height / 2};
    m_panel = plate(kBoard, kPanel, centre);
    addChild(m_panel);
    const float top = kPanel.height;
    lettering(*m_panel, "Payment", 24, {kPanel.width / 2, top - 34});
    m_item = lettering(*m_panel, "", 30, {kPanel.width / 2, top - 90});
    m_price = lettering(*m_panel, "", 26, {kPanel.width / 2, top - 136});

    const float keysY = kGap + kKey.height / 2;
    // The keys stand half a gap either side of the middle: centres at 260 - 110 - 12 = 138 and 260
    // + 110 + 12 = 382 leave 24 between them and 28 at each edge of the panel.
    m_cancelButton = plate(kCancelKey, kKey, {kPanel.width / 2 - kKey.width / 2 - kGap / 2, keysY});
    m_payButton = plate(kPayKey, kKey, {kPanel.width / 2 + kKey.width / 2 + kGap / 2, keysY});
    m_panel->addChild(m_cancelButton);
    m_panel->addChild(m_payButton);
    lettering(*m_cancelButton, "Cancel", 24, {kKey.width / 2, kKey.height / 2});
    m_payLabel = lettering(*m_payButton, "", 24, {kKey.width / 2, kKey.height / 2});
}

bool PaySheet::onTouchBegan(Touch&)
{
    return m_isShown;
}

void PaySheet::onTouchEnded(Touch& touch)
{
    // Another finger may have answered while this one was still down.
    if (!m_isShown)
        return;
    if (m_payButton->worldBox().contains(touch.location()))
        answer(true);
    else if (m_cancelButton->worldBox().contains(touch.location()) || !m_panel->worldBox().contains(touch.location()))
        answer(false);
}

void PaySheet::answer(bool paid)
{
    // The sheet is marked hidden and detached before Java hears the answer, so an offer that Java
    // makes during that call shows it anew and is not undone here.
    m_isShown = false;
    // The overlay's reference may be the last one; this keeps the object alive until the method
    // returns.
    const Ref<PaySheet> keep(this);
    removeFromParent();
    const jclass java = javaEnv ? javaEnv->FindClass(kJavaClass) : nullptr;
    const jmethodID method = java ? javaEnv->GetStaticMethodID(java, "answer", "(Z)V") : nullptr;
    // Covers a missing environment, class or method alike; a failed lookup leaves an exception to
    // clear.
    if (!method) {
        if (javaEnv)
            javaEnv->ExceptionClear();
        logError("payment sheet: nobody waits for its answer");
        return;
    }
    javaEnv->CallStaticVoidMethod(java, method, paid ? JNI_TRUE : JNI_FALSE);
    // An exception thrown by the Java method would otherwise stay pending and disturb later JNI
    // calls on this thread.
    if (javaEnv->ExceptionCheck()) {
        javaEnv->ExceptionDescribe();
        javaEnv->ExceptionClear();
    }
    javaEnv->DeleteLocalRef(java);
}

} // namespace shell
