<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Button</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Frame a Photo</source>
        <translation>Encadrer une photo</translation>
    </message>
    <message>
        <source>Frame First</source>
        <translation>Cadre d&apos;abord</translation>
    </message>
    <message>
        <source>Get Frames</source>
        <translation>Plus de cadres</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mes projets</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>Exporter JPG</translation>
    </message>
    <message>
        <source>Save Hi-Res</source>
        <translation>Exporter HD</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Fond d&apos;écran</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom −</source>
        <translation>Zoom −</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Cadres</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Cadre suivant</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Cadre précédent</translation>
    </message>
    <message>
        <source>Matte</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>left to right</source>
        <translation>de gauche à droite</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>de haut en bas</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>In a window</source>
        <translation>Dans une fenêtre</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Dossier photos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
</context>
<context>
    <name>Canvas</name>
    <message>
        <source>%1 print</source>
        <translation>tirage %1</translation>
    </message>
    <message>
        <source>no frame</source>
        <translation>sans cadre</translation>
    </message>
    <message>
        <source>frame %1</source>
        <translation>cadre %1</translation>
    </message>
    <message>
        <source>1 text</source>
        <translation>1 texte</translation>
    </message>
    <message>
        <source>%1 texts</source>
        <translation>%1 textes</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Wood</source>
        <translation>Bois</translation>
    </message>
    <message>
        <source>Gilt</source>
        <translation>Doré</translation>
    </message>
    <message>
        <source>Metal</source>
        <translation>Métal</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderne</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>Peint</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Fêtes</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Enfants</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Mariage</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Voyage</translation>
    </message>
    <message>
        <source>Floral</source>
        <translation>Floral</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Rétro</translation>
    </message>
</context>
<context>
    <name>Screen</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Frame your favourite photos beautifully</source>
        <translation>Encadrez joliment vos photos préférées</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>Commencez ici</translation>
    </message>
    <message>
        <source>Your current project</source>
        <translation>Votre projet en cours</translation>
    </message>
    <message>
        <source>No project yet</source>
        <translation>Aucun projet</translation>
    </message>
    <message>
        <source>Click the picture to open it</source>
        <translation>Cliquez sur l&apos;image pour l&apos;ouvrir</translation>
    </message>
    <message>
        <source>Lumenfold photo framing</source>
        <translation>Lumenfold, l&apos;encadrement de vos photos</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Place your photo behind the frame</source>
        <translation>Placez votre photo derrière le cadre</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Retouches</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Drag the photo to move it  ·  the mouse wheel zooms  ·  right-click Rotate to turn it the other way</source>
        <translation>Faites glisser la photo pour la déplacer  ·  la molette zoome  ·  clic droit sur Pivoter : sens inverse</translation>
    </message>
    <message>
        <source>Choose a Frame</source>
        <translation>Choisir un cadre</translation>
    </message>
    <message>
        <source>Open a group, then click the frame you like</source>
        <translation>Ouvrez un groupe, puis cliquez sur le cadre qui vous plaît</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mes projets</translation>
    </message>
    <message>
        <source>Click a picture to open it  ·  right-click a picture to delete it</source>
        <translation>Cliquez sur une image pour l&apos;ouvrir  ·  clic droit pour la supprimer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Your choices are kept for next time</source>
        <translation>Vos choix sont conservés pour la prochaine fois</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>Higher keeps more detail</source>
        <translation>Plus haut, plus de détails</translation>
    </message>
    <message>
        <source>Zoom step</source>
        <translation>Pas du zoom</translation>
    </message>
    <message>
        <source>How much Zoom + and − change</source>
        <translation>Effet de Zoom + et Zoom −</translation>
    </message>
    <message>
        <source>Rotation step</source>
        <translation>Pas de rotation</translation>
    </message>
    <message>
        <source>How far Rotate turns each time</source>
        <translation>Angle de chaque Pivoter</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Used from the next start</source>
        <translation>Au prochain démarrage</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Dossier photos</translation>
    </message>
    <message>
        <source>Across (pixels)</source>
        <translation>Horizontal (pixels)</translation>
    </message>
    <message>
        <source>Down (pixels)</source>
        <translation>Vertical (pixels)</translation>
    </message>
    <message>
        <source>Width %</source>
        <translation>Largeur %</translation>
    </message>
    <message>
        <source>Height %</source>
        <translation>Hauteur %</translation>
    </message>
    <message>
        <source>Print calibration</source>
        <translation>Calibrage</translation>
    </message>
    <message>
        <source>Used when printing</source>
        <translation>Utilisé à l&apos;impression</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Type, then choose the look</source>
        <translation>Tapez, puis choisissez l&apos;aspect</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Votre texte</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Bold and Italic switch on and off. OK puts the text on your picture; drag it there to place it.</source>
        <translation>Gras et Italique s&apos;activent et se désactivent. OK pose le texte sur votre image ; faites-le glisser à sa place.</translation>
    </message>
    <message>
        <source>Delete this project?</source>
        <translation>Supprimer ce projet ?</translation>
    </message>
    <message>
        <source>Yes removes it for good</source>
        <translation>Oui le supprime pour de bon</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Getting your frames ready…</source>
        <translation>Préparation de vos cadres…</translation>
    </message>
</context>
</TS>
