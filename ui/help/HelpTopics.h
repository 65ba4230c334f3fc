// The help window's further topics, after its eight pages: the commands, keys and
// windows that those pages do not describe, each topic a title and its text, one
// paragraph a string (a paragraph of short lines breaks them with \n). The manual
// page tilmera(1) has a section for each.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct HelpTopic {
    QString title;
    QStringList text;
};

std::vector<HelpTopic> HelpTopics();
