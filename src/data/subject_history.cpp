/*
 * Keeps visited person numbers in one list with an index that moves along it.
 */
#include "data/subject_history.h"

namespace data {

void SubjectHistory::Visit(int16_t refno) {
    if (refno == 0) return;
    if (!m_persons.empty() && m_persons[m_current] == refno) return;
    if (!m_persons.empty()) m_persons.resize(m_current + 1);
    m_persons.push_back(refno);
    // At 1001 entries the oldest goes; the index is taken afterwards, from the shortened list.
    if (m_persons.size() > kMaxPersons) m_persons.erase(m_persons.begin());
    m_current = m_persons.size() - 1;
}

int16_t SubjectHistory::Back() {
    if (!CanGoBack()) return 0;
    return m_persons[--m_current];
}

int16_t SubjectHistory::Forward() {
    if (!CanGoForward()) return 0;
    return m_persons[++m_current];
}

}  // namespace data
