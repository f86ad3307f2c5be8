// Small families written in code for the kinship tests: persons by number with a given name,
// sex and the surname Korvel, marriages with their KINDEREN, linked as a family read is.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "family/family.h"
#include "family/family_links.h"
#include "family/kinship.h"

struct TestFamily {
    family::Family whole;

    TestFamily& Person(int number, const std::string& voornaam, const std::string& mv,
                       const std::string& naam = "Korvel") {
        family::Person p;
        p.number = number;
        p.voornaam = voornaam;
        p.naam = naam;
        p.mv = mv;
        whole.persons.push_back(p);
        return *this;
    }
    TestFamily& Marriage(int number, int pa, int ma, std::vector<int> kinderen = {}) {
        family::Marriage m;
        m.number = number;
        m.pa = pa;
        m.ma = ma;
        m.kinderen = std::move(kinderen);
        whole.marriages.push_back(m);
        return *this;
    }
    // A relation record naming `ouders` as the person's parents' marriage.
    TestFamily& Ouders(int person, int ouders) {
        family::Relation r;
        r.number = person;
        r.ouders = ouders;
        whole.relations.push_back(r);
        return *this;
    }
    // A line down from `first`: each next person a child of the one before and a spouse of
    // their own (numbered from `spouses` on); returns the last.
    int Line(int first, const std::vector<int>& below, const std::vector<std::string>& sexes,
             int& marriage, int spouses) {
        int parent = first;
        for (std::size_t i = 0; i < below.size(); ++i) {
            Person(below[i], "P" + std::to_string(below[i]), sexes[i]);
            const bool man =
                whole.persons[static_cast<std::size_t>(IndexOfPerson(parent))].mv == "M";
            Person(spouses, "S" + std::to_string(spouses), man ? "V" : "M");
            if (man) {
                Marriage(++marriage, parent, spouses, {below[i]});
            } else {
                Marriage(++marriage, spouses, parent, {below[i]});
            }
            ++spouses;
            parent = below[i];
        }
        return parent;
    }

    family::KinshipGraph Graph() {
        Link();
        return family::BuildKinshipGraph(whole);
    }
    family::Kinship Ask(int a, int b) {
        const family::KinshipGraph graph = Graph();
        return family::FindKinship(graph, a, b);
    }

  private:
    int IndexOfPerson(int number) const {
        for (std::size_t i = 0; i < whole.persons.size(); ++i) {
            if (whole.persons[i].number == number) return static_cast<int>(i);
        }
        return -1;
    }
    void Link() {
        auto byNumber = [](const auto& x, const auto& y) { return x.number < y.number; };
        std::stable_sort(whole.persons.begin(), whole.persons.end(), byNumber);
        std::stable_sort(whole.marriages.begin(), whole.marriages.end(), byNumber);
        std::stable_sort(whole.relations.begin(), whole.relations.end(), byNumber);
        family::LinkFamily(whole);
    }
};
