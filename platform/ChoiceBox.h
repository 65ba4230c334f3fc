// A question answered by choosing one of a few named commands, such as what a
// file dropped on the window is to be opened as. Tests install a handler that
// answers at once instead of opening a blocking box.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Asks `text` with one button for each of `choices` and a Cancel button; returns
// the index of the choice, or -1 for Cancel or a closed box.
int AskChoice(const QString& text, const QStringList& choices);

// Replaces the box: `handler` gets the question and the choices and answers at
// once. An empty handler brings the real box back.
using ChoiceHandler = std::function<int(const QString& text, const QStringList& choices)>;
void SetChoiceHandler(ChoiceHandler handler);
