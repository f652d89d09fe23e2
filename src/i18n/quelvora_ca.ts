<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca_ES" sourcelanguage="es">
<context>
    <name>Quelvora</name>
    <message>
        <source>Cargando</source>
        <translation>Carregant</translation>
    </message>
    <message>
        <source>Ups!</source>
        <translation>Vaja!</translation>
    </message>
    <message>
        <source>Parece que ha habido algún problema. Vuelve a intentarlo en un rato</source>
        <translation>Sembla que hi ha hagut algun problema. Torna-ho a provar d&apos;aquí a una estona</translation>
    </message>
    <message>
        <source>No se ha podido cargar la lista.</source>
        <translation>No s&apos;ha pogut carregar la llista.</translation>
    </message>
    <message>
        <source>No hay conexión.</source>
        <translation>No hi ha connexió.</translation>
    </message>
    <message>
        <source>El servicio no responde.</source>
        <translation>El servei no respon.</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error.</source>
        <translation>El servei ha retornat un error.</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza.</source>
        <translation>El certificat del servei no és de confiança.</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Torna-ho a provar</translation>
    </message>
    <message>
        <source>Sin conexión: lo descargado el %1</source>
        <translation>Sense connexió: baixat el %1</translation>
    </message>
    <message>
        <source>Publicaciones</source>
        <translation>Publicacions</translation>
    </message>
    <message>
        <source>PUBLICACIONES</source>
        <translation>PUBLICACIONS</translation>
    </message>
    <message>
        <source>No hay publicaciones disponibles</source>
        <translation>No hi ha publicacions disponibles</translation>
    </message>
    <message>
        <source>Ir a la publicación</source>
        <translation>Vés a la publicació</translation>
    </message>
    <message>
        <source>Comunidades</source>
        <translation>Comunitats</translation>
    </message>
    <message>
        <source>Provincias</source>
        <translation>Províncies</translation>
    </message>
    <message>
        <source>Sectores</source>
        <translation>Sectors</translation>
    </message>
    <message>
        <source>Ningún Resultado</source>
        <translation>Cap resultat</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>*** Todas las comunidades ***</source>
        <translation>*** Totes les comunitats ***</translation>
    </message>
    <message>
        <source>*** Todas las provincias ***</source>
        <translation>*** Totes les províncies ***</translation>
    </message>
    <message>
        <source>*** Todos los sectores ***</source>
        <translation>*** Tots els sectors ***</translation>
    </message>
    <message>
        <source>Noticias</source>
        <translation>Notícies</translation>
    </message>
    <message>
        <source>Ajustes noticias</source>
        <translation>Ajustos de les notícies</translation>
    </message>
    <message>
        <source>No hay noticias disponibles</source>
        <translation>No hi ha notícies disponibles</translation>
    </message>
    <message>
        <source>fuente:</source>
        <translation>font:</translation>
    </message>
    <message>
        <source>Ajusta las noticias en función de tu encuadre</source>
        <translation>Ajusta les notícies segons el teu enquadrament</translation>
    </message>
    <message>
        <source>Comunidad:</source>
        <translation>Comunitat:</translation>
    </message>
    <message>
        <source>Provincia:</source>
        <translation>Província:</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Sector:</translation>
    </message>
    <message>
        <source>Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre</source>
        <translation>Restablir les notícies i tornar-les a carregar totes segons el meu nou enquadrament</translation>
    </message>
    <message>
        <source>Resetear noticias</source>
        <translation>Restableix les notícies</translation>
    </message>
    <message>
        <source>Todos los sectores</source>
        <translation>Tots els sectors</translation>
    </message>
    <message>
        <source>Todas las comunidades</source>
        <translation>Totes les comunitats</translation>
    </message>
    <message>
        <source>Todas las provincias</source>
        <translation>Totes les províncies</translation>
    </message>
    <message>
        <source>Debes seleccionar la comunidad</source>
        <translation>Has de seleccionar la comunitat</translation>
    </message>
    <message>
        <source>Todas los sectores</source>
        <translation>Tots els sectors</translation>
    </message>
    <message>
        <source>ATENCIÓN</source>
        <translation>ATENCIÓ</translation>
    </message>
    <message>
        <source>El mensaje es demasiado largo para abrirlo en el programa de correo. Acorta la consulta e inténtalo de nuevo.</source>
        <translation>El missatge és massa llarg per obrir-lo al programa de correu. Escurça la consulta i torna-ho a provar.</translation>
    </message>
    <message>
        <source>No se puede enviar el email</source>
        <translation>No es pot enviar el correu electrònic</translation>
    </message>
    <message>
        <source>Contacto</source>
        <translation>Contacte</translation>
    </message>
    <message>
        <source>¿Tienes dudas sobre la prevención de riesgos laborales en tu empresa? Cuéntanos tu caso con este formulario: el equipo técnico de la oficina estudiará tu consulta y te responderá por correo electrónico lo antes posible.</source>
        <translation>Tens dubtes sobre la prevenció de riscos laborals a la teva empresa? Explica&apos;ns el teu cas amb aquest formulari: l&apos;equip tècnic de l&apos;oficina estudiarà la teva consulta i et respondrà per correu electrònic tan aviat com sigui possible.</translation>
    </message>
    <message>
        <source>Formulario de contacto</source>
        <translation>Formulari de contacte</translation>
    </message>
    <message>
        <source>Correo electrónico</source>
        <translation>Correu electrònic</translation>
    </message>
    <message>
        <source>Tamaño de la Empresa (nº trabajadores)</source>
        <translation>Mida de l&apos;empresa (núm. de treballadors)</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE</translation>
    </message>
    <message>
        <source>Seleccione la comunidad</source>
        <translation>Selecciona la comunitat</translation>
    </message>
    <message>
        <source>Consulta*</source>
        <translation>Consulta*</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Envia</translation>
    </message>
    <message>
        <source>Debe introducir el correo electrónico</source>
        <translation>Has d&apos;introduir el correu electrònic</translation>
    </message>
    <message>
        <source>El formato del email no es correcto</source>
        <translation>El format del correu electrònic no és correcte</translation>
    </message>
    <message>
        <source>Debe introducir el tamaño de la empresa</source>
        <translation>Has d&apos;introduir la mida de l&apos;empresa</translation>
    </message>
    <message>
        <source>Debe introducir el CNAE</source>
        <translation>Has d&apos;introduir el CNAE</translation>
    </message>
    <message>
        <source>Debe introducir la comunidad</source>
        <translation>Has d&apos;indicar la comunitat</translation>
    </message>
    <message>
        <source>Debe introducir el motivo de la consulta</source>
        <translation>Has d&apos;introduir el motiu de la consulta</translation>
    </message>
    <message>
        <source>Preguntas frecuentes</source>
        <translation>Preguntes freqüents</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>No hay FAQ disponibles</source>
        <translation>No hi ha preguntes freqüents disponibles</translation>
    </message>
    <message>
        <source>Sin resultados</source>
        <translation>Sense resultats</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>Abrir en el navegador</source>
        <translation>Obre al navegador</translation>
    </message>
    <message>
        <source>Este documento no se puede mostrar aquí.</source>
        <translation>Aquest document no es pot mostrar aquí.</translation>
    </message>
    <message>
        <source>Abrir en el visor del sistema</source>
        <translation>Obre al visor del sistema</translation>
    </message>
    <message>
        <source>Prevención Quelvora</source>
        <translation>Prevención Quelvora</translation>
    </message>
    <message>
        <source>Prevención de riesgos laborales</source>
        <translation>Prevenció de riscos laborals</translation>
    </message>
    <message>
        <source>Preguntas</source>
        <translation>Preguntes</translation>
    </message>
    <message>
        <source>Desliza para actualizar</source>
        <translation>Llisca per actualitzar</translation>
    </message>
    <message>
        <source>Suelta para actualizar</source>
        <translation>Deixa anar per actualitzar</translation>
    </message>
    <message>
        <source>Actualizando</source>
        <translation>S&apos;està actualitzant</translation>
    </message>
    <message>
        <source>Actualizar</source>
        <translation>Actualitza</translation>
    </message>
    <message>
        <source>Volver</source>
        <translation>Enrere</translation>
    </message>
    <message>
        <source>Plegada</source>
        <translation>Plegada</translation>
    </message>
    <message>
        <source>Desplegada</source>
        <translation>Desplegada</translation>
    </message>
    <message>
        <source>Ampliar imagen</source>
        <translation>Amplia la imatge</translation>
    </message>
    <message>
        <source>Comunidad autónoma</source>
        <translation>Comunitat autònoma</translation>
    </message>
    <message>
        <source>Mensaje preparado</source>
        <translation>Missatge preparat</translation>
    </message>
    <message>
        <source>Tu consulta está lista en tu programa de correo. Envíala desde allí.</source>
        <translation>La teva consulta és a punt al teu programa de correu. Envia-la des d&apos;allà.</translation>
    </message>
    <message>
        <source>Escribe a %1.</source>
        <translation>Escriu a %1.</translation>
    </message>
    <message>
        <source>Copiar mensaje</source>
        <translation>Copia el missatge</translation>
    </message>
    <message>
        <source>Todas las noticias</source>
        <translation>Totes les notícies</translation>
    </message>
    <message>
        <source>obligatorio</source>
        <translation>obligatori</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>Quant a</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>Versió %1</translation>
    </message>
    <message>
        <source>Software libre bajo la licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later)</source>
        <translation>Programari lliure sota la llicència GNU GPL, versió 3 o posterior (GPL-3.0-or-later)</translation>
    </message>
    <message>
        <source>Servicio: %1</source>
        <translation>Servei: %1</translation>
    </message>
    <message>
        <source>Muestra los atajos de teclado y «Acerca de»</source>
        <translation>Mostra les dreceres de teclat i «Quant a»</translation>
    </message>
    <message>
        <source>Vuelve a cargar la lista o la página a la vista</source>
        <translation>Torna a carregar la llista o la pàgina que es veu</translation>
    </message>
    <message>
        <source>Lleva al campo de búsqueda de la pantalla</source>
        <translation>Porta al camp de cerca de la pantalla</translation>
    </message>
    <message>
        <source>Vuelve a la pantalla anterior o cierra la que está encima</source>
        <translation>Torna a la pantalla anterior o tanca la que hi ha al damunt</translation>
    </message>
    <message>
        <source>Cierra el navegador o el visor</source>
        <translation>Tanca el navegador o el visor</translation>
    </message>
    <message>
        <source>Muestra esa pestaña desde su primera pantalla</source>
        <translation>Mostra aquesta pestanya des de la seva primera pantalla</translation>
    </message>
    <message>
        <source>Muestra la pestaña siguiente</source>
        <translation>Mostra la pestanya següent</translation>
    </message>
    <message>
        <source>Muestra la pestaña anterior</source>
        <translation>Mostra la pestanya anterior</translation>
    </message>
    <message>
        <source>Agranda el texto; también Ctrl y la rueda del ratón hacia arriba</source>
        <translation>Fa el text més gran; també Ctrl i la roda del ratolí cap amunt</translation>
    </message>
    <message>
        <source>Reduce el texto; también Ctrl y la rueda del ratón hacia abajo</source>
        <translation>Fa el text més petit; també Ctrl i la roda del ratolí cap avall</translation>
    </message>
    <message>
        <source>Devuelve el texto a su tamaño normal</source>
        <translation>Torna el text a la seva mida normal</translation>
    </message>
    <message>
        <source>Cierra la aplicación</source>
        <translation>Tanca l’aplicació</translation>
    </message>
    <message>
        <source>Atajos de teclado</source>
        <translation>Dreceres de teclat</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error: lo descargado el %1</source>
        <translation>El servei ha retornat un error: baixat el %1</translation>
    </message>
    <message>
        <source>El servicio no responde: lo descargado el %1</source>
        <translation>El servei no respon: baixat el %1</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza: lo descargado el %1</source>
        <translation>El certificat del servei no és de confiança: baixat el %1</translation>
    </message>
    <message>
        <source>Copiar enlace</source>
        <translation>Copia l’enllaç</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>Més opcions</translation>
    </message>
    <message>
        <source>Enlace copiado</source>
        <translation>Enllaç copiat</translation>
    </message>
    <message>
        <source>Mensaje copiado</source>
        <translation>Missatge copiat</translation>
    </message>
    <message>
        <source>Abre el menú de una noticia o publicación: copiar su enlace o abrirla en el navegador</source>
        <translation>Obre el menú d’una notícia o publicació: copiar-ne l’enllaç o obrir-la al navegador</translation>
    </message>
</context>
</TS>
