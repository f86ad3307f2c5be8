// The sixteen navigation commands and the pop-up choices, carried out on a subject exactly as
// the main window's command handler does, common tail included (the subject table is put on
// the new subject). Drawing is the caller's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace data {

class TDataModule1;
class TSubject;

// The navigation commands, named after their actions. Each value is the command's tag: the
// number the main window's actions carry and the CLI accepts in place of the name.
enum class Commando : int {
    Vader = 1,
    Moeder = 2,
    Kind = 3,
    OudsteBrzs = 4,
    JongsteBroerZus = 5,
    VolgendeBroerZus = 6,
    VorigeBroerZus = 7,
    NaarBegin = 8,
    NaarEinde = 9,
    Volgende = 10,
    Vorige = 11,
    WisselEchtgenoot = 12,
    VolgendEchtgenoot = 13,
    VorigeEchtgenoot = 14,
    EersteEchtgenoot = 15,
    LaatsteEchtgenoot = 16,
};

// Every command, in tag order.
inline constexpr std::array<Commando, 16> kCommandos = {Commando::Vader,
                                                        Commando::Moeder,
                                                        Commando::Kind,
                                                        Commando::OudsteBrzs,
                                                        Commando::JongsteBroerZus,
                                                        Commando::VolgendeBroerZus,
                                                        Commando::VorigeBroerZus,
                                                        Commando::NaarBegin,
                                                        Commando::NaarEinde,
                                                        Commando::Volgende,
                                                        Commando::Vorige,
                                                        Commando::WisselEchtgenoot,
                                                        Commando::VolgendEchtgenoot,
                                                        Commando::VorigeEchtgenoot,
                                                        Commando::EersteEchtgenoot,
                                                        Commando::LaatsteEchtgenoot};

constexpr int Tag(Commando c) { return static_cast<int>(c); }

// The command with tag `tag`; none for a number outside 1 to 16.
std::optional<Commando> CommandoVoorTag(int tag);
// The command by its action name ("Vader", ..., "LaatsteEchtgenoot"); none when unknown.
std::optional<Commando> CommandoNummer(const std::string& actionName);
// The action name of `c`.
const char* ActieNaam(Commando c);

// The effect of command `c`, then the common tail.
void VoerCommandoUit(TSubject& subject, TDataModule1& dm, Commando c);
// The common tail: the subject table on the subject's person.
void GemeenschappelijkeStaart(TSubject& subject, TDataModule1& dm);

// Makes person `refno` the subject, as the stored person is made the subject at start-up, then
// the common tail: the one way a chosen person (found by name, from the history) is loaded.
void KiesPersoon(TSubject& subject, TDataModule1& dm, int16_t refno);

// Choices of the pop-up lists by position.
void KiesKind(TSubject& subject, TDataModule1& dm, int position);
void KiesBroerZus(TSubject& subject, TDataModule1& dm, int position);
void KiesEchtgenoot(TSubject& subject, TDataModule1& dm, int position);

}  // namespace data
