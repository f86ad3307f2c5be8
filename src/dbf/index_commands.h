// The index commands on the selected table's production index (MDX): open it, choose a tag,
// search it, list its tags. Each reports its failure through the error entry.
#pragma once

#include <string>
#include <vector>

namespace dbf {

bool SetIndexTo(const std::string& indexName);
// Fills `list` with two lines per tag ("REFNO,F,F,REFNO" and the FOR condition or "").
bool ReadTagList(std::vector<std::string>& list, const std::string& indexName);
int CurrentOrder();
void Set_Order_To(int tagNumber);
bool SetOrderToTag(const std::string& name);
bool Find(const std::string& text);
// Find with whole-key comparison (a character key padded with blanks to its length).
bool FindExact(const std::string& text);

}  // namespace dbf
