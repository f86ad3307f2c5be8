// The sixteen navigation commands and the pop-up choices, carried out on a subject exactly as
// the main window's command handler does, common tail included (the subject table is put on
// the new subject). Drawing is the caller's.
#pragma once

#include <cstdint>
#include <string>

namespace data {

class TDataModule1;
class TSubject;

// Command numbers 1 to 16 by action name ("Vader", ..., "LaatsteEchtgenoot"); 0 when unknown.
int CommandoNummer(const std::string& actionName);

// The effect of command `tag` (1 to 16; others do nothing), then the common tail.
void VoerCommandoUit(TSubject& subject, TDataModule1& dm, int tag);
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
