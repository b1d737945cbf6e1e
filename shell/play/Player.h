#pragma once

#include "shell/play/DamagedPackage.h"
#include "shell/play/Hand.h"

namespace play {

/// The file of a picture or tree that a step names, which begins with the client's name where several play.
std::string shotFileName(std::string_view client, std::string_view name);

/// Carries out the steps of a script, within one launch of the game.
class Player {
public:
    /// Pictures and trees go to `folder`. `client` is empty unless several play.
    Player(Session& session, std::filesystem::path folder, std::string client = {});

    void perform(const Step& step);
    /// Prints what a person needs in order to understand a failure, and leaves a picture.
    void describeScene();

private:
    enum class Role {
        Prepares, ///< Does not launch the game.
        Watches,
        Acts, ///< Later expectations look only at what happens from here on.
    };
    struct Verb {
        Role role;
        void (Player::*perform)(Words&);
    };
    static const Verb& verb(const std::string& name);

    void performStrictly(const Step& step);

    void tap(Words& words);
    void hold(Words& words);
    void drag(Words& words);
    void scroll(Words& words);
    void press(Words& words);
    void move(Words& words);
    void release(Words& words);
    void type(Words& words);
    void key(Words& words);
    void shake(Words& words);
    void post(Words& words);
    void background(Words& words);
    void monkey(Words& words);

    void wait(Words& words);
    void skip(Words& words);
    void date(Words& words);
    void until(Words& words);
    void absent(Words& words);
    void expect(Words& words);
    void expectEvent(Words& words, bool wanted);
    void expectOnStage(Words& words);
    void mark(Words& words);
    void allow(Words& words);
    void draw(Words& words);
    void shot(Words& words);
    void tree(Words& words);

    void lenient(Words& words);
    void damage(Words& words);
    void package(Words& words);
    void server(Words& words);
    void device(Words& words);
    void keyboard(Words& words);

    void saveShot(const std::string& name);

    Session& m_session;
    Hand m_hand;
    std::filesystem::path m_folder;
    std::string m_client;
    DamagedPackage m_package;
    std::size_t m_markedObjects = 0;
    bool m_isLenient = false;
};

} // namespace play
