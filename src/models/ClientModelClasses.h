#pragma once

#include "models/ModelClass.h"

namespace qwd {

// The client's model classes. The handle of each (`modelClass<Self>()`)
// instantiates the whole pipeline of its class, the heaviest code of the
// client to compile: the handles are made in the ModelClasses*.cpp files, a
// group of classes in each, so that they compile side by side, and the
// declarations below keep every other source from making them again. A class
// that joins the pipeline gets a line here and one in its group's file (a
// class missing here still works: its handle is then made where it is used).

class Animation;
class Appearance;
class Area;
class Attack;
class AttackOfEnemy;
class Battle;
class Card;
class CardRelation;
class Castle;
class Challenge;
class Chapter;
class Coattack;
class Colosseo;
class CombinedAttack;
class Config;
class Enemy;
class Fortune;
class Gesture;
class Growth;
class GrowthOfUser;
class Guide;
class Image;
class Item;
class ItemHolder;
class ItemType;
class Job;
class Label;
class Lot;
class Mission;
class NewCommer;
class PartyAttack;
class PartyOfEnemy;
class Place;
class Present;
class Rank;
class Route;
class RouteRelation;
class SceneEvent;
class Speech;
class StoryEvent;
class StoryEventRelation;
class Talk;
class Task;
class TaskRelation;
class Tip;
class Title;
class Trade;
class Training;
class Trap;

// ModelClassesSetup.cpp
extern template const ModelClass& modelClass<Config>();
extern template const ModelClass& modelClass<Image>();
extern template const ModelClass& modelClass<Animation>();
extern template const ModelClass& modelClass<Gesture>();
extern template const ModelClass& modelClass<Label>();
extern template const ModelClass& modelClass<Guide>();
extern template const ModelClass& modelClass<Tip>();
// ModelClassesItems.cpp
extern template const ModelClass& modelClass<ItemType>();
extern template const ModelClass& modelClass<Trade>();
extern template const ModelClass& modelClass<Lot>();
extern template const ModelClass& modelClass<Fortune>();
extern template const ModelClass& modelClass<Present>();
extern template const ModelClass& modelClass<Item>();
extern template const ModelClass& modelClass<ItemHolder>();
// ModelClassesEnemies.cpp
extern template const ModelClass& modelClass<AttackOfEnemy>();
extern template const ModelClass& modelClass<Enemy>();
extern template const ModelClass& modelClass<PartyOfEnemy>();
extern template const ModelClass& modelClass<Battle>();
extern template const ModelClass& modelClass<Trap>();
extern template const ModelClass& modelClass<Coattack>();
// ModelClassesWorld.cpp
extern template const ModelClass& modelClass<Chapter>();
extern template const ModelClass& modelClass<Area>();
extern template const ModelClass& modelClass<Challenge>();
extern template const ModelClass& modelClass<Colosseo>();
extern template const ModelClass& modelClass<Mission>();
extern template const ModelClass& modelClass<Castle>();
extern template const ModelClass& modelClass<Route>();
extern template const ModelClass& modelClass<RouteRelation>();
extern template const ModelClass& modelClass<Place>();
// ModelClassesCards.cpp
extern template const ModelClass& modelClass<Attack>();
extern template const ModelClass& modelClass<Job>();
extern template const ModelClass& modelClass<Title>();
extern template const ModelClass& modelClass<Rank>();
extern template const ModelClass& modelClass<CombinedAttack>();
extern template const ModelClass& modelClass<PartyAttack>();
extern template const ModelClass& modelClass<Card>();
extern template const ModelClass& modelClass<CardRelation>();
// ModelClassesGrowth.cpp
extern template const ModelClass& modelClass<Growth>();
extern template const ModelClass& modelClass<GrowthOfUser>();
extern template const ModelClass& modelClass<Training>();
extern template const ModelClass& modelClass<Task>();
extern template const ModelClass& modelClass<TaskRelation>();
extern template const ModelClass& modelClass<NewCommer>();
// ModelClassesStory.cpp
extern template const ModelClass& modelClass<SceneEvent>();
extern template const ModelClass& modelClass<Appearance>();
extern template const ModelClass& modelClass<Talk>();
extern template const ModelClass& modelClass<Speech>();
extern template const ModelClass& modelClass<StoryEvent>();
extern template const ModelClass& modelClass<StoryEventRelation>();

}  // namespace qwd
